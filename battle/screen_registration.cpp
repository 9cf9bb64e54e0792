/*
 * Gives the engine each of the battle's screen, scene-flow and sound component classes together
 * with a string name, all through one function that holds no state of its own.
 */
#include "battle/screen_registration.h"

#include "battle/audio_manager_cs.h"
#include "battle/click_sound_cs.h"
#include "battle/fade_control_cs.h"
#include "battle/kill_counter_cs.h"
#include "battle/message_motion_cs.h"
#include "battle/option_manager_cs.h"
#include "battle/pos_marker_control_cs.h"
#include "battle/result_screen_cs.h"
#include "battle/scene_open_cs.h"
#include "battle/se_control_cs.h"
#include "battle/sound_switches_cs.h"
#include "battle/tank_list_cs.h"
#include "platform/core/type_builder.h"

namespace battle {

void RegisterScreenComponents() {
  // The name is a separate literal, so renaming a class leaves the string as it was, and whatever
  // refers to the component by that string depends on it. A further component needs both its
  // include and its own line here.
  engine::RegisterComponent<KillCounter_CS>("KillCounter_CS");
  engine::RegisterComponent<Message_Motion_CS>("Message_Motion_CS");
  engine::RegisterComponent<Tank_List_CS>("Tank_List_CS");
  engine::RegisterComponent<Fade_Control_CS>("Fade_Control_CS");
  engine::RegisterComponent<Scene_Open_CS>("Scene_Open_CS");
  engine::RegisterComponent<Option_Manager_CS>("Option_Manager_CS");
  engine::RegisterComponent<Audio_Manager_CS>("Audio_Manager_CS");
  engine::RegisterComponent<SE_Control_CS>("SE_Control_CS");
  engine::RegisterComponent<Sound_Switches_CS>("Sound_Switches_CS");
  engine::RegisterComponent<Click_Sound_CS>("Click_Sound_CS");
  engine::RegisterComponent<PosMarker_Control_CS>("PosMarker_Control_CS");
  engine::RegisterComponent<Result_Screen_CS>("Result_Screen_CS");
}

}  // namespace battle
