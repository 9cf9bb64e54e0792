// The road wheel stabiliser (Wheel_Rotate_CS): has the wheel tilted off its axle? Exact
// by the local Euler angles, or guessed from the wheel's up axis, which answers only well
// clear of the threshold, so the two never disagree. And the wheel put back on its axle.
#pragma once

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace vehicle {

// Degrees of tilt off the axle (its X or Z turn) below which a wheel counts as true.
inline constexpr float kWobbleDegrees = 0.01f;

// The exact test: the X or Z of the local Euler angles more than kWobbleDegrees off the wheel's own.
bool Wobbles(const engine::Vector3& angles, const engine::Vector3& initialAngles);

// The parent's up axis as the wheel sees it; a spin about the axle leaves it alone. For a
// unit quaternion, as every transform keeps its local rotation: the conjugate is its inverse,
// and a length off 1 by e moves the axis by 2e at most. Inline: every wheel asks every frame.
inline engine::Vector3 AxleUp(const engine::Quaternion& localRotation) {
  const engine::Quaternion& q = localRotation;
  return engine::Quaternion{-q.x, -q.y, -q.z, q.w} * engine::Vector3::up();
}

enum class WobbleGuess { True, Wobbles, Unsure };

// Under a steep tilt a small chord can mean a large turn about Z: the guess leaves those alone.
inline bool ShallowTilt(const engine::Vector3& trueUp) { return std::fabs(trueUp.z) <= 0.5f; }

// From AxleUp of the wheel's rotation and AxleUp of the wheel at its own tilt. The Euler X
// and Z of a rotation are the latitude and longitude of its AxleUp: for a chord c between
// two such axes, one of the two angles differs by at least c / 2, and neither by more than
// c / cos(latitude). With the margins below every rounding of the exact test (well under a
// hundredth of the threshold) leaves its answer the same.
inline WobbleGuess GuessWobble(const engine::Vector3& up, const engine::Vector3& trueUp) {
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

// Whether any spin about the axle after the wheel's own tilt (as the stabiliser writes it)
// is sure to be guessed true: so a wheel need not look again until something else turns it.
// A spin leaves AxleUp where it was, but for a few roundings: far inside the chord that
// GuessWobble calls true, as long as the tilt is shallow.
inline bool SpinsStayTrue(const engine::Vector3& trueUp) { return ShallowTilt(trueUp); }

// The wheel back on its axle: the Euler angles (the tilt's X, the rotation's Y, the tilt's Z),
// i.e. the rotation's Y turn after the wheel's own tilt (its X and Z turns as built).
inline engine::Quaternion Straightened(const engine::Quaternion& localRotation, const engine::Quaternion& tilt) {
  // turn * tilt for a turn about Y alone: the product without the turn's zero X and Z.
  const engine::Quaternion turn = localRotation.eulerTurnY();
  return {turn.w * tilt.x + turn.y * tilt.z, turn.w * tilt.y + turn.y * tilt.w, turn.w * tilt.z - turn.y * tilt.x,
          turn.w * tilt.w - turn.y * tilt.y};
}

}  // namespace vehicle
