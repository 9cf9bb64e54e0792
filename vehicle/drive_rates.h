// The drive's arithmetic shared by the single-player and networked tanks: the
// speed command, the two track rates, the wheel spin cap and the parking brake.
#pragma once

namespace vehicle {

struct TrackRates {
  float left = 0;
  float right = 0;
  bool commanded() const { return left != 0 || right != 0; }
};

// One "Up"/"Down" press steps the speed command a notch; it stays within −1 … 1.
float StepSpeedCommand(float vertical, bool upPressed, bool downPressed);

// Player rates from a clamped speed command and the turn command (+1 turns right).
TrackRates TouchDriveRates(float vertical, float horizontal, float pivotTurnClamp, float brakeTurnClamp);

// AI rates straight from the brain's orders; no mirroring in reverse.
TrackRates AIDriveRates(float speedOrder, float turnOrder, float pivotTurnClamp, float brakeTurnClamp);

// Spin rate (radians per second) at which a wheel of this radius rolls at maxSpeed.
float WheelMaxAngularVelocity(float maxSpeed, float wheelRadius);

// Holds a stopped hull once it has been nearly still for a while.
class ParkingBrake {
 public:
  enum class Action { None, Set, Release };
  static constexpr float kVelocity = 0.5f;
  static constexpr float kLag = 0.5f;

  // One physics step: speed s, spin w, whether any track rate is commanded.
  Action Step(bool commanded, float s, float w, float step);
  bool isSet() const { return set_; }
  float lagCount() const { return lagCount_; }

 private:
  Action Release();
  bool set_ = false;
  float lagCount_ = 0;
};

}  // namespace vehicle
