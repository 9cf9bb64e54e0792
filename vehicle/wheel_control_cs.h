// Wheel_Control_CS: the tank's drive on the hull. Turns the driver's commands
// into the two track rates the wheels read, and runs the parking brake and anti-spin.
#pragma once

#include "platform/core/type_builder.h"
#include "vehicle/tank_contract.h"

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
  engine::Ref<Tank_Identity> idScript;
  bool isAI = false;
  engine::Ref<Tank_Brain> aiScript;

  static void Reflect(engine::TypeBuilder<Wheel_Control_CS>& t);

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void Get_ID_Script(Tank_Identity* identity);
  void Pause(bool isPaused) { SetEnabled(!isPaused); }
  void Destroy();

 protected:
  void AI_Input();
  void Touch_Input();

 private:
  engine::Routine Disable_Constraints();
};

}  // namespace vehicle
