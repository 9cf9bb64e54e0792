/*
 * Builds transform and projection matrices and applies them to points and directions. Each builder
 * fills entries by row and column, with translation in column 3, and the composite builders
 * multiply the simple ones, the rightmost factor acting first. The Multiply functions all go
 * through the Vector4 product and differ in the w they feed in and in whether they divide by the
 * resulting w.
 */
#include "platform/math/matrix4x4.h"

#include "platform/math/mathf.h"

namespace engine {

Matrix4x4 Matrix4x4::identity() {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i) r(i, i) = 1;
  return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
  Matrix4x4 r = identity();
  r(0, 3) = offset.x;
  r(1, 3) = offset.y;
  r(2, 3) = offset.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  // The columns are the rotated basis axes, written out for a unit quaternion.
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  const float xx = x * x, yy = y * y, zz = z * z;
  const float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
  // The quaternion has to arrive with unit length, as nothing here normalises it. A 90 degree turn
  // about Y has y = w = 0.7071, so column 2 comes out as (1, 0, 0): +Z turns to +X.
  Matrix4x4 r = identity();
  r(0, 0) = 1 - 2 * (yy + zz);
  r(1, 0) = 2 * (xy + wz);
  r(2, 0) = 2 * (xz - wy);
  r(0, 1) = 2 * (xy - wz);
  r(1, 1) = 1 - 2 * (xx + zz);
  r(2, 1) = 2 * (yz + wx);
  r(0, 2) = 2 * (xz + wy);
  r(1, 2) = 2 * (yz - wx);
  r(2, 2) = 1 - 2 * (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
  Matrix4x4 r = identity();
  for (int i = 0; i < 3; ++i) r(i, i) = scale[i];
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  return Translate(position) * Rotate(rotation) * Scale(scale);
}

Matrix4x4 Matrix4x4::WorldToCamera(Vector3 position, Quaternion rotation) {
  // This is the inverse of Translate * Rotate, so both parts are inverted and their order is
  // swapped. An unrotated camera at (0, 0, -10) sees the world origin at depth 10.
  return Rotate(Quaternion::Inverse(rotation)) * Translate(-position);
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  float f = 1.0f / Mathf::Tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  // Starts from zeros, not identity: r(3, 3) must stay 0 so that clip w is the view depth alone.
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  r(2, 2) = (zFar + zNear) / (zFar - zNear);
  // With near 1 and far 3 the depth row is 2z - 3: depth 1 gives -1 / 1 = -1 and depth 3 gives 3 /
  // 3 = 1 after the divide by w.
  r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  r(3, 2) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r = identity();
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (zFar - zNear);
  // Recentres the range after scaling: left 0 and right 800 give x * 0.0025 - 1, so 0 maps to -1
  // and 800 to 1. Row 3 stays that of the identity, which leaves w unchanged.
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion via 2x2 sub-determinants of the top two and bottom two rows.
  auto a = [this](int row, int col) { return (*this)(row, col); };
  // The s and c values with the same index use the same pair of columns, in the order 01, 02, 03,
  // 12, 13, 23. The determinant pairs each s with the c of the two other columns, such as s0 (01)
  // with c5 (23).
  float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  Matrix4x4 r;
  // Only an exact zero counts as singular; a nearly singular matrix still goes on and can yield
  // very large entries.
  if (det == 0.0f) return r;
  float k = 1.0f / det;
  // Transposed cofactors over the determinant: result columns 0 and 1 combine the top rows with c,
  // columns 2 and 3 the bottom rows with s. For a uniform scale of 2, c5 = 2 and det = 8, so this
  // entry is 2 * 2 / 8 = 0.5.
  r(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * k;
  r(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * k;
  r(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * k;
  r(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * k;
  r(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * k;
  r(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * k;
  r(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * k;
  r(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * k;
  r(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * k;
  r(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * k;
  r(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * k;
  r(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * k;
  r(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * k;
  r(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * k;
  r(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * k;
  r(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * k;
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int c = 0; c < 4; ++c) r(row, c) = (*this)(c, row);
  }
  return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  // The product is gathered in a separate matrix, so assigning it back to a or b cannot disturb
  // entries still to be read.
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, c);
      r(row, c) = sum;
    }
  }
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
          a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4::FromPoint(p);
  return r.w != 0.0f ? r.xyz() / r.w : r.xyz();
}

// The resulting w is dropped without a divide, so a Perspective matrix needs MultiplyPoint
// instead.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const { return (*this * Vector4::FromPoint(p)).xyz(); }

// With w = 0, column 3 contributes nothing. Scale still applies, so a unit direction may not stay
// unit length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const { return (*this * Vector4{v.x, v.y, v.z, 0}).xyz(); }

}  // namespace engine
