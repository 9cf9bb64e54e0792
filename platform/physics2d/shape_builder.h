// ShapeBuilder: what a collider describes of itself (circle, box, closed outline or open chain) in its
// object's local space, and the outline clean-up and convex split the 2D world needs for Box2D.
#pragma once

#include <array>
#include <vector>

#include "platform/math/vector2.h"

namespace engine {

struct ShapeBuilder {
  enum class Kind { None, Circle, Box, Loop, Chain };
  Kind kind = Kind::None;
  Vector2 center{};
  float radius = 0;
  Vector2 size{};
  std::vector<Vector2> points;
};

// Drops points closer than minDistance to the one before (and, for a loop, the last to the first).
std::vector<Vector2> WeldPoints(const std::vector<Vector2>& points, float minDistance, bool closed);
// Ear-clipping triangulation of a simple outline of either winding; slivers are left out.
std::vector<std::array<Vector2, 3>> Triangulate(const std::vector<Vector2>& outline, float minArea);

}  // namespace engine
