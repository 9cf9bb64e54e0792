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
  return maxSpeed / (wheelRadius * 6.2831855f) * 360.0f * engine::Mathf::Deg2Rad;
}

ParkingBrake::Action ParkingBrake::Step(bool commanded, float s, float w, float step) {
  if (commanded) return Release();
  if (!set_) {
    if (s < kVelocity && w < kVelocity) {
      lagCount_ += step;
      if (lagCount_ > kLag) {
        set_ = true;
        return Action::Set;
      }
    }
    return Action::None;
  }
  if (s > kVelocity || w > kVelocity) return Release();
  return Action::None;
}

ParkingBrake::Action ParkingBrake::Release() {
  set_ = false;
  lagCount_ = 0;
  return Action::Release;
}

}  // namespace vehicle
