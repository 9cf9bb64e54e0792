// Rotations for transforms, cameras and turrets, in degrees. Euler angles apply Z, then X, then Y
// (q = qY * qX * qZ) about world-fixed axes and read back in 0 … 360. Used by every 3D system.
#pragma once

#include <cmath>

#include "platform/math/vector3.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Identity for a zero axis.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation whose +Z points along forward and +Y as close to up as possible; identity for a zero
  // forward, and the shortest turn from +Z when forward is parallel to up.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Inverse(Quaternion q);
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Degrees between the two orientations, 0 … 180.
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear blend; cheaper than Slerp and fine for small steps.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  // Identity when q has no length.
  static Quaternion Normalize(Quaternion q);

  Vector3 eulerAngles() const;
  // AngleAxis(eulerAngles().y, up()) to a few roundings, without trigonometry and without working out X and Z.
  Quaternion eulerTurnY() const;
  Quaternion normalized() const { return Normalize(*this); }
  // Axis is +X for the identity rotation.
  void ToAngleAxis(float& degrees, Vector3& axis) const;

  // a * b applies b first, then a.
  Quaternion operator*(Quaternion b) const;
  Vector3 operator*(Vector3 v) const;
};

// The products, inverse and normalisation run for every pose in the tree and
// every physics body each step: inline, they cost no call.
inline Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n == 0.0f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

inline Quaternion Quaternion::Normalize(Quaternion q) {
  float n = std::sqrt(Dot(q, q));
  if (n < 1e-6f) return identity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

inline Quaternion Quaternion::operator*(Quaternion b) const {
  const Vector3 va{x, y, z}, vb{b.x, b.y, b.z};
  const Vector3 v = w * vb + b.w * va + Vector3::Cross(va, vb);
  return {v.x, v.y, v.z, w * b.w - Vector3::Dot(va, vb)};
}

inline Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 u{x, y, z};
  const Vector3 t = 2.0f * Vector3::Cross(u, v);
  return v + w * t + Vector3::Cross(u, t);
}

constexpr bool operator==(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace engine
