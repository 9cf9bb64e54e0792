// Versus_Cannon_Control_CS: the networked gun's elevation, split like the
// turret: owner and server aim and publish the pitch (`cannonAng`,
// CmdSync_Cannon_Rotation), every other machine eases toward it.
#pragma once

#include "platform/core/type_builder.h"
#include "vehicle/cannon_control_cs.h"

namespace versus {

class Versus_ID_Control_CS;

class Versus_Cannon_Control_CS : public vehicle::Cannon_Control_CS {
 public:
  static constexpr float thresholdAng = 2.0f;
  float lerpRate = 7;
  float previousAng = 0;

  static void Reflect(engine::TypeBuilder<Versus_Cannon_Control_CS>& t);

  void Awake() override;
  void FixedUpdate() override;
  void Get_ID_Script(Versus_ID_Control_CS* identity);

 private:
  engine::Ref<Versus_ID_Control_CS> networkId_;
};

}  // namespace versus
