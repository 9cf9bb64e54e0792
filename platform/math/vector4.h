// Four-component vector for homogeneous coordinates and shader parameters.
// Used by Matrix4x4 and the renderer.
#pragma once

#include "platform/math/vector3.h"

namespace engine {

// Holds four floats with componentwise arithmetic, plus conversions from and to Vector3; as a
// plain aggregate it is built with braces, and omitted components are 0.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  // With w at 1, a matrix's translation applies to the point in full.
  static constexpr Vector4 FromPoint(Vector3 p) { return {p.x, p.y, p.z, 1}; }
  // Drops w without dividing by it, so a projected point needs its perspective divide first.
  constexpr Vector3 xyz() const { return {x, y, z}; }
  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Counts w as well: FromPoint of the origin yields 1, not 0.
  constexpr float sqrMagnitude() const { return Dot(*this, *this); }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
constexpr bool operator==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

}  // namespace engine
