/*
 * Turns driving orders into track rates, a wheel spin limit and parking brake actions. Nothing is
 * stored here: the brake's state lives in the caller's flag and lagCount. Forward is negative on
 * the left track and positive on the right, so equal signs on both turn the hull on the spot.
 */
#include "vehicle/drive_rates.h"

#include "platform/math/mathf.h"

namespace vehicle {

using engine::Mathf::Abs;
using engine::Mathf::Clamp;

float StepSpeedCommand(float vertical, bool upPressed, bool downPressed) {
  if (upPressed) vertical += 1;
  else if (downPressed) vertical -= 1;
  return Clamp(vertical, -1, 1);
}

TrackRates TouchDriveRates(float vertical, float horizontal, float pivotTurnClamp, float brakeTurnClamp) {
  // In reverse the rear swings the way the stick points, as a car's does.
  if (vertical < 0) horizontal = -horizontal;
  if (vertical != 0) {
    // Turning may take no more than the speed command, so the inner track can stop but not
    // reverse: vertical 0.5, horizontal 1 and a brakeTurnClamp of 1 give left -1, right 0.
    horizontal = Clamp(horizontal, -Abs(vertical), Abs(vertical));
    return {Clamp(-vertical - horizontal, -brakeTurnClamp, brakeTurnClamp),
            Clamp(vertical - horizontal, -brakeTurnClamp, brakeTurnClamp)};
  }
  horizontal = Clamp(horizontal, -pivotTurnClamp, pivotTurnClamp);
  return {-horizontal, -horizontal};
}

TrackRates AIDriveRates(float speedOrder, float turnOrder, float pivotTurnClamp, float brakeTurnClamp) {
  const float upper = speedOrder != 0 ? brakeTurnClamp : pivotTurnClamp;
  return {Clamp(-speedOrder - turnOrder, -brakeTurnClamp, upper), Clamp(speedOrder - turnOrder, -brakeTurnClamp, upper)};
}

float WheelMaxAngularVelocity(float maxSpeed, float wheelRadius) {
  // Reduces to maxSpeed / wheelRadius: 10 at radius 0.5 gives 20.
  return maxSpeed / (wheelRadius * 6.2831855f) * 360.0f * engine::Mathf::Deg2Rad;
}

BrakeAction StepParkingBrake(bool& flag, float& lagCount, bool commanded, float s, float w, float step) {
  // When the larger of the two is exactly 0.5 the hull is neither still nor moving, so the lag
  // does not advance and a set brake holds.
  const bool still = s < kAutoParkingBrakeVelocity && w < kAutoParkingBrakeVelocity;
  const bool moving = s > kAutoParkingBrakeVelocity || w > kAutoParkingBrakeVelocity;
  if (commanded || (flag && moving)) {
    flag = false;
    lagCount = 0;
    return BrakeAction::Release;
  }
  if (flag || !still) return BrakeAction::None;
  lagCount += step;
  if (lagCount <= kAutoParkingBrakeLag) return BrakeAction::None;
  flag = true;
  return BrakeAction::Set;
}

}  // namespace vehicle
