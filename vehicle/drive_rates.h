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

// The parking brake that holds a stopped hull once it has been nearly still for
// a while; flag and lagCount are the drive's own fields.
enum class BrakeAction { None, Set, Release };
inline constexpr float kAutoParkingBrakeVelocity = 0.5f;
inline constexpr float kAutoParkingBrakeLag = 0.5f;
// One physics step with hull speed s and spin w.
BrakeAction StepParkingBrake(bool& flag, float& lagCount, bool commanded, float s, float w, float step);

}  // namespace vehicle
