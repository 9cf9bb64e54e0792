// 4x4 transform and projection matrices, column-major (element row r, column c is m[c * 4 + r]),
// acting on column vectors. Used by transforms, cameras and the renderer.
#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {};

  constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
  constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

  static Matrix4x4 identity();
  static Matrix4x4 Translate(Vector3 offset);
  static Matrix4x4 Rotate(Quaternion rotation);
  static Matrix4x4 Scale(Vector3 scale);
  // Scale first, then rotate, then translate: the local-to-world matrix of a transform.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // World-to-view for a camera at pos with rot; the view space keeps our left-handed axes, so the
  // camera looks along +Z.
  static Matrix4x4 WorldToCamera(Vector3 position, Quaternion rotation);

  // OpenGL-style clip matrices for our left-handed view space (camera looks along +Z, +Y up):
  // visible depth near … far maps to NDC z −1 … +1 and clip w is the view depth.
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  // All zeros when the matrix is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;

  Vector4 operator*(Vector4 v) const;
  // Full transform with the perspective divide (skipped when w is 0).
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform only: faster for TRS matrices.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Ignores translation, for directions.
  Vector3 MultiplyVector(Vector3 v) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace engine
