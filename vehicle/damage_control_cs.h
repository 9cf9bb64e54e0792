// Damage_Control_CS: a tank's durability on its root: shell damage after 5 s, text,
// warning and smoke, and destruction ("Destroy") when used up, fallen or rolled over.
#pragma once

#include "platform/core/type_builder.h"
#include "vehicle/damage_core.h"
#include "vehicle/tank_aim_height.h"
#include "vehicle/tank_contract.h"

namespace vehicle {

class Damage_Control_CS : public engine::Component, public Tank_Aim_Height, public Damage_Core {
 public:
  static void Reflect(engine::TypeBuilder<Damage_Control_CS>& t);
  float Aim_Upper_Offset() const override { return aiUpperOffset; }

  void Start() override;
  void Update() override;
  void Get_ID_Script(Tank_Identity* identity) { Take_Identity(identity); }
  // True when this hit destroyed the tank.
  bool Get_Damage(float damageValue);
  void Get_Recovery(float recoveryValue);
  void Start_Destroying();
  void Destroy();
  void Pause(bool isPaused) { SetEnabled(!isPaused); }

 private:
  bool destroying() const { return destroying_ || destroyPending(); }
  bool destroying_ = false;
};

}  // namespace vehicle
