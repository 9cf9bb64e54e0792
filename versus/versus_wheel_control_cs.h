// Versus_Wheel_Control_CS: the networked tank's drive. The owner of a player
// tank (the server for an AI tank) computes the track rates; the owner
// publishes them: the host into the identity's variables, a client by
// CmdSync_Wheel_Rate when a rate has moved by more than thresholdRate.
#pragma once

#include "platform/core/type_builder.h"
#include "vehicle/wheel_control_cs.h"

namespace versus {

class Versus_ID_Control_CS;

class Versus_Wheel_Control_CS : public vehicle::Wheel_Control_CS {
 public:
  static constexpr float thresholdRate = 0.1f;
  float previousLeftRate = 0;
  float previousRightRate = 0;

  static void Reflect(engine::TypeBuilder<Versus_Wheel_Control_CS>& t);

  void Update() override;
  void FixedUpdate() override;
  void Get_ID_Script(Versus_ID_Control_CS* identity);

 private:
  Versus_ID_Control_CS* identity() const;
  void Publish_Rates();
  bool Drives_Here() const;
};

}  // namespace versus
