/*
 * Does the Vector3 work that needs roots, trigonometry or rotation. ClampMagnitude, Angle and
 * MoveTowards are helpers in their own right and also serve the two larger stepping functions,
 * SmoothDamp and RotateTowards. Only SmoothDamp carries state from one call to the next, in the
 * velocity its caller holds.
 */
#include "platform/math/vector3.h"

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

namespace engine {

float Vector3::magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > Mathf::NormalizeEpsilon ? *this / m : zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 toTarget = target - current;
  float dist = toTarget.magnitude();
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + toTarget / dist * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sqr = onNormal.sqrMagnitude();
  if (sqr < 1e-15f) return zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (2, 0, 0) gives 6 /
  // 4 = 1.5, so (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

// The normal must have unit length, as nothing here divides by it: (1, -1, 0) off (0, 1, 0) gives
// (1, 1, 0).
Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
  return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sqr = v.sqrMagnitude();
  if (sqr <= maxLength * maxLength) return v;
  return v / Mathf::Sqrt(sqr) * maxLength;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  auto step = Mathf::detail::MakeSmoothDampStep(smoothTime, deltaTime);
  // The next lines replace target with a nearer one when the gap is capped; the overshoot test
  // needs the real one.
  Vector3 originalTarget = target;
  // Capping the gap bounds the pull of a distant target: maxSpeed 10 with a step.smoothTime of 0.5
  // counts at most 5 units.
  Vector3 change = ClampMagnitude(current - target, maxSpeed * step.smoothTime);
  target = current - change;

  Vector3 temp = (velocity + step.omega * change) * deltaTime;
  velocity = (velocity - step.omega * temp) * step.decay;
  Vector3 output = target + (change + temp) * step.decay;

  // Passed the target: stop on it rather than oscillate back.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = zero();
  }
  return output;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxDegreesDelta, float maxMagnitudeDelta) {
  float currentLength = current.magnitude();
  float targetLength = target.magnitude();
  if (currentLength < Mathf::NormalizeEpsilon || targetLength < Mathf::NormalizeEpsilon) {
    return MoveTowards(current, target, maxMagnitudeDelta);
  }
  Vector3 from = current / currentLength;
  Vector3 to = target / targetLength;
  float angle = Angle(from, to);
  Vector3 axis = Cross(from, to);
  // Both inputs are unit vectors, so this squared length is the squared sine of the angle between
  // them, near zero at 0 and at 180 degrees.
  if (axis.sqrMagnitude() < 1e-12f) {
    // Parallel or opposite: any axis at right angles to `from` will do.
    axis = Cross(from, Mathf::Abs(from.y) < 0.9f ? up() : right());
  }
  Vector3 direction = Quaternion::AngleAxis(Mathf::Min(maxDegreesDelta, angle), axis) * from;
  // Direction and length change independently: (2, 0, 0) towards (0, 4, 0) with limits 30 and 1
  // turns 30 degrees and grows to length 3.
  return direction * Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
}

}  // namespace engine
