/*
 * Holds the wheel-less drive's arithmetic as plain functions without state: key presses become a
 * speed step, the step and steering keys become target rates, and EaseRates brings the current
 * rates towards them.
 */
#include "battle/simple_drive.h"

#include "platform/math/mathf.h"

namespace battle {

namespace M = engine::Mathf;

float StepSpeedStep(float speedStep, bool upPressed, bool downPressed) {
  if (upPressed) speedStep += 0.5f;
  else if (downPressed) speedStep -= 0.5f;
  return M::Clamp(speedStep, -1, 1);
}

void SetPlayerOrders(SimpleDriveRates& rates, float speedStep, bool leftHeld, bool rightHeld) {
  rates.targetSpeedRate = speedStep;
  rates.targetTurnRate = leftHeld ? -1.0f : rightHeld ? 1.0f : 0.0f;
  if (rates.targetSpeedRate < 0) rates.targetTurnRate = -rates.targetTurnRate;
}

void EaseRates(SimpleDriveRates& r, bool grounded, float dt, const SimpleDriveTimes& t) {
  float turnTarget = 0;
  if (grounded) {
    // Sizes are compared without sign, so a larger order in reverse also uses accelTime. With
    // accelTime 2, a frame of 0.02 s moves the rate by 0.01, so 0 to 1 takes 2 s.
    const float time = M::Abs(r.targetSpeedRate) > M::Abs(r.currentSpeedRate) ? t.accelTime : t.brakeTime;
    r.currentSpeedRate = M::MoveTowards(r.currentSpeedRate, r.targetSpeedRate, dt / time);
    turnTarget = r.targetTurnRate;
  } else {
    r.targetSpeedRate = 0;
    r.currentSpeedRate = M::MoveTowards(r.currentSpeedRate, 0, dt / t.decelTime);
  }
  r.currentTurnRate = M::MoveTowards(r.currentTurnRate, turnTarget, dt / t.turnTime);
}

}  // namespace battle
