#include "vehicle/wheel_wobble.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace vehicle {

bool Wobbles(const engine::Vector3& angles, const engine::Vector3& initialAngles) {
  return std::fabs(engine::Mathf::DeltaAngle(angles.x, initialAngles.x)) > kWobbleDegrees ||
         std::fabs(engine::Mathf::DeltaAngle(angles.z, initialAngles.z)) > kWobbleDegrees;
}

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

}  // namespace vehicle
