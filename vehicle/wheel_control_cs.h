// Wheel_Control_CS: the tank's drive on the hull. Turns the driver's commands
// into the two track rates the wheels read, and runs the parking brake and anti-spin.
#pragma once

#include "battle/id_control_cs.h"
#include "platform/core/type_builder.h"

namespace engine {
class Rigidbody;
}

namespace vehicle {

class Wheel_Control_CS : public engine::Component {
 public:
  float wheelTorque = 3000;
  float maxSpeed = 7;
  float pivotTurnClamp = 0.8f;
  float brakeTurnClamp = 1.2f;
  int solverIterationCount = 7;
  float wheelLeftRate = 0;
  float wheelRightRate = 0;
  engine::Ref<engine::Rigidbody> thisRigidbody;
  bool parkingBrakeFlag = false;
  float lagCount = 0;
  float vertical = 0;
  float horizontal = 0;
  engine::Ref<battle::ID_Control_CS> idScript;
  bool isAI = false;
  engine::Ref<battle::AI_Control_CS> aiScript;

  static void Reflect(engine::TypeBuilder<Wheel_Control_CS>& t);

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void Get_ID_Script(battle::ID_Control_CS* identity);
  void Pause(bool isPaused) { SetEnabled(!isPaused); }
  void Destroy();

 private:
  void AI_Input();
  void Touch_Input();
  engine::Routine Disable_Constraints();
};

}  // namespace vehicle
