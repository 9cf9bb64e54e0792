// Versus_AI_Control_CS: the networked AI brain (runs on the server only). What
// the controller, the identity and the spawner use of it; the brain itself
// comes with the networked tank parts.
#pragma once

#include "battle/ai_settings.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "versus/versus_tank_prop.h"

namespace versus {

class Versus_AI_Control_CS : public engine::Component, public battle::AI_Settings {
 public:
  int actionType = 0;
  bool detectFlag = false;

  static void Reflect(engine::TypeBuilder<Versus_AI_Control_CS>&) {}

  bool Check_for_Assigning(const Versus_TankProp&) { return false; }
  void Set_Target(const Versus_TankProp&) {}
  void Cease_Fire() { noAttack = true; }
};

}  // namespace versus
