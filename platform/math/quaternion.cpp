#include "platform/math/quaternion.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace engine {

namespace {

constexpr Vector3 Axis(Quaternion q) { return {q.x, q.y, q.z}; }
constexpr Quaternion Make(Vector3 v, float w) { return {v.x, v.y, v.z, w}; }

// Rotation matrix rows (row-major 3x3) of a unit quaternion.
struct Basis {
  float m[3][3];
};

// Inline, so that a caller reading a few entries works out only those.
inline Basis ToBasis(Quaternion q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// Quaternion of the rotation whose columns are the given orthonormal axes.
Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
  float m00 = right.x, m01 = up.x, m02 = forward.x;
  float m10 = right.y, m11 = up.y, m12 = forward.y;
  float m20 = right.z, m21 = up.z, m22 = forward.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

float WrapDegrees(float radians) { return Mathf::Repeat(radians * Mathf::Rad2Deg, 360.0f); }

// Sine of the X turn of a rotation's basis.
float EulerSinX(const Basis& b) { return Mathf::Clamp(-b.m[1][2], -1.0f, 1.0f); }

// Looking straight up or down, yaw and roll share one axis: it is all given to yaw.
bool EulerStraightUpOrDown(float sinX) { return Mathf::Abs(sinX) > 0.99999f; }

// The sine and cosine of the Y turn, both times one positive length.
struct EulerYSides {
  float sin, cos;
};

EulerYSides EulerYOf(const Basis& b, float sinX) {
  if (EulerStraightUpOrDown(sinX)) return {-b.m[2][0], b.m[0][0]};
  return {b.m[0][2], b.m[2][2]};
}

float EulerY(const Basis& b, float sinX) {
  const EulerYSides y = EulerYOf(b, sinX);
  return WrapDegrees(Mathf::Atan2(y.sin, y.cos));
}

// A turn of +0 degrees about a positive unit axis is the identity to the last bit (the sine of
// +0 is +0, its cosine 1): Euler angles with untouched axes skip their sine and cosine.
Quaternion EulerTurn(float degrees, Vector3 axis) {
  return degrees == 0 && !std::signbit(degrees) ? Quaternion::identity() : Quaternion::AngleAxis(degrees, axis);
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n == Vector3::zero()) return identity();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  return Make(n * Mathf::Sin(half), Mathf::Cos(half));
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  return EulerTurn(y, Vector3::up()) * EulerTurn(x, Vector3::right()) * EulerTurn(z, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
  const Basis b = ToBasis(normalized());
  const float sinX = EulerSinX(b);
  const float z = EulerStraightUpOrDown(sinX) ? 0.0f : WrapDegrees(Mathf::Atan2(b.m[1][0], b.m[1][1]));
  return {WrapDegrees(Mathf::Asin(sinX)), EulerY(b, sinX), z};
}

Quaternion Quaternion::eulerTurnY() const {
  const Basis b = ToBasis(normalized());
  const EulerYSides y = EulerYOf(b, EulerSinX(b));
  // The half turn's cosine and sine, up to one positive factor, from the whole turn's: (r + cos, sin)
  // loses nothing near 0, (sin, r - cos) nothing near 180. The angle reads back in 0 ... 360, so the
  // half turn's sine is never negative.
  const float r = std::sqrt(y.sin * y.sin + y.cos * y.cos);
  float halfCos = y.sin, halfSin = r - y.cos;
  if (y.cos >= 0) {
    halfCos = y.sin < 0 ? -(r + y.cos) : r + y.cos;
    halfSin = std::fabs(y.sin);
  }
  const float n = std::sqrt(halfCos * halfCos + halfSin * halfSin);
  if (!(n > 0)) return identity();
  return {0, halfSin / n, 0, halfCos / n};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r == Vector3::zero()) return FromToRotation(Vector3::forward(), f);
  return FromAxes(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  float d = Vector3::Dot(a, b);
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  return Normalize(Make(Vector3::Cross(a, b), 1.0f + d));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = Mathf::Min(Mathf::Abs(Dot(a.normalized(), b.normalized())), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * Mathf::Acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  a = a.normalized();
  b = b.normalized();
  float d = Dot(a, b);
  // Take the short way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa = 1.0f - t, wb = t;
  if (d < 0.9995f) {
    float theta = Mathf::Acos(d);
    float s = Mathf::Sin(theta);
    wa = Mathf::Sin((1.0f - t) * theta) / s;
    wb = Mathf::Sin(t * theta) / s;
  }
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  float wa = 1.0f - t, wb = t * sign;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = normalized();
  float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
  degrees = 2.0f * Mathf::Acos(w) * Mathf::Rad2Deg;
  float s = Mathf::Sqrt(1.0f - w * w);
  axis = s < 1e-6f ? Vector3::right() : Axis(q) / s;
}

}  // namespace engine
