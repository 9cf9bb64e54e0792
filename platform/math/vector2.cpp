/*
 * Computes lengths, angles and bounded steps for Vector2 on top of the header's inline arithmetic,
 * with Mathf supplying roots, clamping and trigonometry.
 */
#include "platform/math/vector2.h"

#include "platform/math/mathf.h"

namespace engine {

float Vector2::magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
  float m = magnitude();
  return m > Mathf::NormalizeEpsilon ? *this / m : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  Vector2 toTarget = target - current;
  float dist = toTarget.magnitude();
  // Testing for zero separately matters when maxDistanceDelta is negative: equal points would
  // otherwise reach the division below.
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + toTarget / dist * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where the arc cosine is undefined, hence the
  // clamp.
  return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  float sqr = v.sqrMagnitude();
  if (sqr <= maxLength * maxLength) return v;
  return v / Mathf::Sqrt(sqr) * maxLength;
}

}  // namespace engine
