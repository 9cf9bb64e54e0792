// The wheel-less drive's order smoothing: speed and turn rates that ease toward
// their orders, with a slow coast while off the ground.
#pragma once

namespace battle {

struct SimpleDriveTimes {
  float accelTime = 2;
  float brakeTime = 0.5f;
  float decelTime = 8;
  float turnTime = 0.5f;
};

struct SimpleDriveRates {
  float targetSpeedRate = 0;
  float targetTurnRate = 0;
  float currentSpeedRate = 0;
  float currentTurnRate = 0;
};

// One player press of "Up" / "Down": half a step, within −1 … 1.
float StepSpeedStep(float speedStep, bool upPressed, bool downPressed);

// Player orders: left wins, and reversing steers the other way.
void SetPlayerOrders(SimpleDriveRates& rates, float speedStep, bool leftHeld, bool rightHeld);

// Eases the current rates for one frame of dt seconds.
void EaseRates(SimpleDriveRates& rates, bool grounded, float dt, const SimpleDriveTimes& times);

}  // namespace battle
