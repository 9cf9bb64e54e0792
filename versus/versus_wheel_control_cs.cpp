/*
 * Drives a networked tank's tracks on the one machine that Drives_Here picks, and leaves the hull
 * alone elsewhere. For a player tank, Update reads input and then hands the track rates to
 * Publish_Rates, which writes them to the identity on the server or sends a command from a client.
 * FixedUpdate applies the same ownership test before running the inherited physics step.
 */
#include "versus/versus_wheel_control_cs.h"

#include <cmath>

#include "versus/serving.h"
#include "platform/physics/rigidbody.h"
#include "versus/versus_id_control_cs.h"

namespace versus {

void Versus_Wheel_Control_CS::Reflect(engine::TypeBuilder<Versus_Wheel_Control_CS>& t) {
  using C = Versus_Wheel_Control_CS;
  t.field("wheelTorque", &C::wheelTorque)
      .field("maxSpeed", &C::maxSpeed)
      .field("pivotTurnClamp", &C::pivotTurnClamp)
      .field("brakeTurnClamp", &C::brakeTurnClamp)
      .field("solverIterationCount", &C::solverIterationCount)
      .field("wheelLeftRate", &C::wheelLeftRate)
      .field("wheelRightRate", &C::wheelRightRate)
      .field("parkingBrakeFlag", &C::parkingBrakeFlag)
      .field("lagCount", &C::lagCount)
      .field("vertical", &C::vertical)
      .field("horizontal", &C::horizontal)
      .field("isAI", &C::isAI)
      .field("previousLeftRate", &C::previousLeftRate)
      .field("previousRightRate", &C::previousRightRate)
      .message("Get_ID_Script", &C::Get_ID_Script)
      .message("Destroy", &C::Destroy);
}

Versus_ID_Control_CS* Versus_Wheel_Control_CS::identity() const {
  // The inherited reference has a wider type, so this gives null when it is empty or holds another
  // kind of identity.
  return dynamic_cast<Versus_ID_Control_CS*>(idScript.get());
}

void Versus_Wheel_Control_CS::Get_ID_Script(Versus_ID_Control_CS* identity) {
  if (!identity) return;
  // The slot's top speed, before the engine sound and the wheels take it.
  maxSpeed = identity->maxSpeed;
  Wheel_Control_CS::Get_ID_Script(identity);
}

// A player tank is driven where it is the player object, an AI tank where it is served.
bool Versus_Wheel_Control_CS::Drives_Here() const {
  if (isAI) return Serving();
  return idScript && idScript->Is_Player();
}

void Versus_Wheel_Control_CS::Update() {
  if (!Drives_Here()) return;
  // AI tanks return inside this branch, so Publish_Rates runs for player tanks only.
  if (isAI) {
    AI_Input();
    return;
  }
  Touch_Input();
  Publish_Rates();
}

void Versus_Wheel_Control_CS::Publish_Rates() {
  // The dead zone changes the members themselves, so the local drive sees the zero too: 0.06
  // becomes 0, while 0.3 is kept.
  if (std::fabs(wheelLeftRate) < thresholdRate) wheelLeftRate = 0;
  if (std::fabs(wheelRightRate) < thresholdRate) wheelRightRate = 0;
  Versus_ID_Control_CS* id = identity();
  if (!id) return;
  if (id->isServer()) {
    id->NetworkwheelLeftRate(wheelLeftRate);
    id->NetworkwheelRightRate(wheelRightRate);
    return;
  }
  // Either track passing the threshold sends both. With 0.5 and 0.5 last sent, 0.55 and 0.65 go
  // out together because the right one moved by 0.15.
  if (std::fabs(previousLeftRate - wheelLeftRate) > thresholdRate ||
      std::fabs(previousRightRate - wheelRightRate) > thresholdRate) {
    id->CmdSync_Wheel_Rate(wheelLeftRate, wheelRightRate);
    // These hold the last rates sent, not those of the last frame, so small changes accumulate
    // until they pass the threshold.
    previousLeftRate = wheelLeftRate;
    previousRightRate = wheelRightRate;
  }
}

// No other machine touches this hull's constraints or spin.
void Versus_Wheel_Control_CS::FixedUpdate() {
  if (Drives_Here()) Wheel_Control_CS::FixedUpdate();
}

}  // namespace versus
