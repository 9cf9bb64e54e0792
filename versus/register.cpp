/*
 * Registers the networked battle's component types by name with the engine, then has the classes
 * with network entries add theirs to the multiplayer layer. Both stages run in one call and do not
 * ask whether this machine is server or client, so the two ends share the same names and call ids.
 */
#include "versus/register.h"

#include "versus/versus_ai_control_cs.h"
#include "versus/versus_ai_hand_control_cs.h"
#include "versus/versus_break_object_cs.h"
#include "versus/versus_bullet_nav_cs.h"
#include "versus/versus_cameras.h"
#include "versus/versus_cannon_control_cs.h"
#include "versus/versus_damage_control_cs.h"
#include "versus/versus_fire_control_cs.h"
#include "versus/versus_fire_spawn_cs.h"
#include "versus/versus_game_controller_cs.h"
#include "versus/versus_id_control_cs.h"
#include "versus/versus_impact_sound_cs.h"
#include "versus/versus_player_cs.h"
#include "versus/versus_pos_marker_control_cs.h"
#include "versus/versus_respawn_sound_cs.h"
#include "versus/versus_spawner_cs.h"
#include "versus/versus_tank_list_cs.h"
#include "versus/versus_turret_control_cs.h"
#include "versus/versus_wheel_control_cs.h"
#include "versus/versus_wheel_rotate_cs.h"
#include "versus/spectator_camera_cs.h"

namespace versus {

// A type added here needs its header included above, since the template is instantiated with the
// class itself.
void RegisterComponents() {
  // The type and its name are given separately, so renaming a class does not change the string
  // beside it; the two have to be kept in step by hand.
  engine::RegisterComponent<Versus_Impact_Sound_CS>("Versus_Impact_Sound_CS");
  engine::RegisterComponent<Versus_Respawn_Sound_CS>("Versus_Respawn_Sound_CS");
  engine::RegisterComponent<Versus_ID_Control_CS>("Versus_ID_Control_CS");
  engine::RegisterComponent<Versus_Game_Controller_CS>("Versus_Game_Controller_CS");
  engine::RegisterComponent<Versus_Tank_List_CS>("Versus_Tank_List_CS");
  engine::RegisterComponent<Versus_Spawner_CS>("Versus_Spawner_CS");
  engine::RegisterComponent<Versus_Player_CS>("Versus_Player_CS");
  // The name follows the class, with PosMarker in one piece, although the header's file name
  // splits it.
  engine::RegisterComponent<Versus_PosMarker_Control_CS>("Versus_PosMarker_Control_CS");
  engine::RegisterComponent<Versus_Damage_Control_CS>("Versus_Damage_Control_CS");
  engine::RegisterComponent<Versus_Fire_Control_CS>("Versus_Fire_Control_CS");
  engine::RegisterComponent<Versus_Fire_Spawn_CS>("Versus_Fire_Spawn_CS");
  engine::RegisterComponent<Versus_Bullet_Nav_CS>("Versus_Bullet_Nav_CS");
  // The AI brain and its contact sensor are registered on clients too, because the brain is built
  // there as well and is only switched off once Get_ID_Script reaches it.
  engine::RegisterComponent<Versus_AI_Control_CS>("Versus_AI_Control_CS");
  engine::RegisterComponent<Versus_AI_Hand_Control_CS>("Versus_AI_Hand_Control_CS");
  engine::RegisterComponent<Versus_Break_Object_CS>("Versus_Break_Object_CS");
  engine::RegisterComponent<Versus_Wheel_Control_CS>("Versus_Wheel_Control_CS");
  engine::RegisterComponent<Versus_Wheel_Rotate_CS>("Versus_Wheel_Rotate_CS");
  engine::RegisterComponent<Versus_Turret_Control_CS>("Versus_Turret_Control_CS");
  engine::RegisterComponent<Versus_Cannon_Control_CS>("Versus_Cannon_Control_CS");
  engine::RegisterComponent<Versus_Camera_Rotate_CS>("Versus_Camera_Rotate_CS");
  engine::RegisterComponent<Versus_Camera_Zoom_CS>("Versus_Camera_Zoom_CS");
  engine::RegisterComponent<Versus_GunCamera_Control_CS>("Versus_GunCamera_Control_CS");
  // This camera works from local state alone and sends nothing, so it has no Register call below.
  engine::RegisterComponent<Spectator_Camera_CS>("Spectator_Camera_CS");
  // Registering a component above does not cover its remote calls.
  // Versus_Break_Object_CS::Register, for one, ties the id kRpcRpcBroken to UserCode_RpcBroken and
  // then registers the class name; a class that gains its first remote call needs a line in this
  // group.
  Versus_ID_Control_CS::Register();
  Versus_Game_Controller_CS::Register();
  Versus_Spawner_CS::Register();
  Versus_Damage_Control_CS::Register();
  Versus_Break_Object_CS::Register();
  Versus_Impact_Sound_CS::Register();
}

}  // namespace versus
