/*
 * Turns driving orders into a left and a right track rate and holds the hull when parked.
 * Get_ID_Script settles who drives: Update then takes orders from the AI brain or the player's
 * buttons and writes wheelLeftRate and wheelRightRate for the wheels to read. FixedUpdate weighs
 * those rates against the hull's motion to set or release the parking brake, and stops unwanted
 * yaw. Destroy frees the hull after a wait for the physics step and removes the component.
 */
#include "vehicle/tank_layers.h"
#include "vehicle/wheel_control_cs.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/drive_rates.h"

namespace vehicle {

// Position X, position Z and rotation Y: a parked hull may still pitch, roll and settle.
constexpr int kParkedConstraints = 2 | 8 | 32;

void Wheel_Control_CS::Reflect(engine::TypeBuilder<Wheel_Control_CS>& t) {
  t.field("wheelTorque", &Wheel_Control_CS::wheelTorque)
      .field("maxSpeed", &Wheel_Control_CS::maxSpeed)
      .field("pivotTurnClamp", &Wheel_Control_CS::pivotTurnClamp)
      .field("brakeTurnClamp", &Wheel_Control_CS::brakeTurnClamp)
      .field("solverIterationCount", &Wheel_Control_CS::solverIterationCount)
      .field("wheelLeftRate", &Wheel_Control_CS::wheelLeftRate)
      .field("wheelRightRate", &Wheel_Control_CS::wheelRightRate)
      .field("parkingBrakeFlag", &Wheel_Control_CS::parkingBrakeFlag)
      .field("lagCount", &Wheel_Control_CS::lagCount)
      .field("vertical", &Wheel_Control_CS::vertical)
      .field("horizontal", &Wheel_Control_CS::horizontal)
      .field("isAI", &Wheel_Control_CS::isAI)
      .message("Get_ID_Script", &Wheel_Control_CS::Get_ID_Script)
      .message("Pause", &Wheel_Control_CS::Pause)
      .message("Destroy", &Wheel_Control_CS::Destroy);
}

void Wheel_Control_CS::Awake() {
  gameObject().SetLayer(kHullLayer);
  thisRigidbody = GetComponent<engine::Rigidbody>();
  // The count is applied once, so later changes to the field are not picked up here.
  if (thisRigidbody) thisRigidbody->SetSolverIterations(solverIterationCount);
}

void Wheel_Control_CS::Get_ID_Script(Tank_Identity* identity) {
  idScript = identity;
  if (Tank_Brain* brain = identity->Brain()) {
    isAI = true;
    aiScript = brain;
  }
  if (auto* sound = GetComponentInChildren<Engine_Sound>()) sound->Set_Top_Speed(maxSpeed);
}

void Wheel_Control_CS::Update() {
  if (isAI) AI_Input();
  else if (idScript && idScript->Is_Player()) Touch_Input();
}

void Wheel_Control_CS::AI_Input() {
  // A brain gone with its wreck leaves the last rates standing.
  const Tank_Brain* brain = aiScript.get();
  if (!brain) return;
  vertical = brain->Speed_Order();
  horizontal = brain->Turn_Order();
  const TrackRates rates = AIDriveRates(vertical, horizontal, pivotTurnClamp, brakeTurnClamp);
  wheelLeftRate = rates.left;
  wheelRightRate = rates.right;
}

void Wheel_Control_CS::Touch_Input() {
  const engine::Input& input = engine::CurrentInput();
  vertical = StepSpeedCommand(vertical, input.GetButtonDown("Up"), input.GetButtonDown("Down"));
  // Left wins when both buttons are held. The turn lasts only while a button is down, whereas
  // vertical is stepped from its last value on a press.
  horizontal = input.GetButton("Left") ? -1.0f : input.GetButton("Right") ? 1.0f : 0.0f;
  const TrackRates rates = TouchDriveRates(vertical, horizontal, pivotTurnClamp, brakeTurnClamp);
  wheelLeftRate = rates.left;
  wheelRightRate = rates.right;
}

void Wheel_Control_CS::FixedUpdate() {
  if (!thisRigidbody) return;
  const bool commanded = wheelLeftRate != 0 || wheelRightRate != 0;
  const float s = thisRigidbody->velocity().magnitude();
  const float w = thisRigidbody->angularVelocity().magnitude();
  // parkingBrakeFlag and lagCount carry the brake's state from one step to the next. None leaves
  // the constraints as they are, so a parked hull stays held until Release.
  switch (StepParkingBrake(parkingBrakeFlag, lagCount, commanded, s, w, engine::Time::fixedDeltaTime())) {
    case BrakeAction::Set: thisRigidbody->SetConstraints(kParkedConstraints); break;
    case BrakeAction::Release: thisRigidbody->SetConstraints(0); break;
    case BrakeAction::None: break;
  }
  // Anti-spin: a straight command never yaws the hull by itself.
  if (wheelLeftRate + wheelRightRate == 0) {
    // The sum is 0 for opposite rates such as −0.5 and 0.5, and also when both are 0. Only y is
    // cleared, so the hull can still pitch and roll.
    engine::Vector3 spin = thisRigidbody->angularVelocity();
    spin.y = 0;
    thisRigidbody->SetAngularVelocity(spin);
  }
}

void Wheel_Control_CS::Destroy() { StartRoutine(Disable_Constraints()); }

// The constraints are lifted before the component goes, since a brake set earlier would otherwise
// stay on the body with nothing here to release it.
engine::Routine Wheel_Control_CS::Disable_Constraints() {
  co_await engine::WaitForFixedUpdate{};
  // A parked wreck must still be thrown about.
  if (thisRigidbody) thisRigidbody->SetConstraints(0);
  engine::Destroy(this);
}

}  // namespace vehicle
