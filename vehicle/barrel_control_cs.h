// Barrel_Control_CS: the barrel's recoil: a quick kick back along its local Z
// on a shot, then a slow run-out.
#pragma once

#include "platform/core/type_builder.h"

namespace vehicle {

class Barrel_Control_CS : public engine::Component {
 public:
  float recoilTime = 0.2f;
  float returnTime = 1;
  float length = 0.3f;
  bool isReady = true;
  engine::Vector3 initialPos;
  engine::Vector3 currentPos;
  static constexpr float HALF_PI = 1.5707964f;

  static void Reflect(engine::TypeBuilder<Barrel_Control_CS>& t);

  void Awake() override;
  void Fire();

 private:
  engine::Routine Recoil_Brake();
};

}  // namespace vehicle
