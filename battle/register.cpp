/*
 * Registers four battle component types with the engine, each under a string equal to its class
 * name; a renamed class needs its string considered too.
 */
#include "battle/register.h"

#include "battle/delete_timer_cs.h"
#include "battle/game_controller_cs.h"
#include "battle/id_control_cs.h"
#include "battle/simple_control_cs.h"

namespace battle {

void RegisterComponents() {
  engine::RegisterComponent<Game_Controller_CS>("Game_Controller_CS");
  engine::RegisterComponent<ID_Control_CS>("ID_Control_CS");
  engine::RegisterComponent<Simple_Control_CS>("Simple_Control_CS");
  engine::RegisterComponent<Delete_Timer_CS>("Delete_Timer_CS");
}

}  // namespace battle
