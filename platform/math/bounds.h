// Axis-aligned box given by centre and half-size, for collider extents, culling and spawn areas.
// Used by physics, render and the game's placement code.
#pragma once

#include "platform/math/vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr Vector3 size() const { return extents * 2.0f; }

  void Encapsulate(Vector3 point) { *this = FromMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
  void Encapsulate(const Bounds& other) {
    *this = FromMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
  }
  // Faces count as inside.
  constexpr bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Touching boxes intersect.
  constexpr bool Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
};

}  // namespace engine
