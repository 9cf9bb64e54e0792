#include "vehicle/wheel_wobble.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace vehicle {

bool Wobbles(const engine::Vector3& angles, const engine::Vector3& initialAngles) {
  return std::fabs(engine::Mathf::DeltaAngle(angles.x, initialAngles.x)) > kWobbleDegrees ||
         std::fabs(engine::Mathf::DeltaAngle(angles.z, initialAngles.z)) > kWobbleDegrees;
}

engine::Vector3 AxleUp(const engine::Quaternion& localRotation) {
  // The conjugate is the inverse of a unit quaternion; a length off 1 by e moves the axis by 2e at most.
  const engine::Quaternion& q = localRotation;
  return engine::Quaternion{-q.x, -q.y, -q.z, q.w} * engine::Vector3::up();
}

namespace {
// Under a steep tilt a small chord can mean a large turn about Z.
bool ShallowTilt(const engine::Vector3& trueUp) { return std::fabs(trueUp.z) <= 0.5f; }
}  // namespace

// The Euler X and Z of a rotation are the latitude and longitude of its AxleUp. For a
// chord c between two such axes, one of the two angles differs by at least c / 2, and
// neither by more than c / cos(latitude). With the margins below every rounding of the
// exact test (well under a hundredth of the threshold) leaves its answer the same.
WobbleGuess GuessWobble(const engine::Vector3& up, const engine::Vector3& trueUp) {
  // Steep tilts, and anything near straight up or down where X and Z blur, go to the exact test.
  if (!(ShallowTilt(trueUp) && std::fabs(up.z) <= 0.9f)) return WobbleGuess::Unsure;
  constexpr float kLimit = kWobbleDegrees * engine::Mathf::Deg2Rad;
  constexpr float kSurelyTrue = 0.4f * kLimit;
  constexpr float kSurelyWobbles = 2.5f * kLimit;
  const float chord2 = (up - trueUp).sqrMagnitude();
  if (chord2 < kSurelyTrue * kSurelyTrue) return WobbleGuess::True;
  if (chord2 > kSurelyWobbles * kSurelyWobbles) return WobbleGuess::Wobbles;
  return WobbleGuess::Unsure;
}

// A spin about the axle leaves AxleUp where it was, but for a few roundings: far inside the
// chord that GuessWobble calls true.
bool SpinsStayTrue(const engine::Vector3& trueUp) { return ShallowTilt(trueUp); }

}  // namespace vehicle
