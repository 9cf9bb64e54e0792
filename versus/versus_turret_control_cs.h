// Versus_Turret_Control_CS: the networked turret. Its owner and the server run
// the traverse and publish the yaw (the host into `turretAng`, a client owner
// by CmdSync_Turret_Rotation once per more than thresholdAng); every other
// machine eases the turret toward the published yaw.
#pragma once

#include "platform/core/type_builder.h"
#include "vehicle/turret_control_cs.h"

namespace versus {

class Versus_ID_Control_CS;

class Versus_Turret_Control_CS : public vehicle::Turret_Control_CS {
 public:
  static constexpr float thresholdAng = 2.0f;
  float lerpRate = 7;
  float previousAng = 0;

  static void Reflect(engine::TypeBuilder<Versus_Turret_Control_CS>& t);

  void FixedUpdate() override;
  void Get_ID_Script(Versus_ID_Control_CS* identity);

 private:
  engine::Ref<Versus_ID_Control_CS> networkId_;
};

}  // namespace versus
