/*
 * Cleans up point lists and cuts closed outlines into counter-clockwise triangles by ear clipping.
 * Both functions work on copies and share no state. Triangulate does not weld its input, so
 * near-duplicates have to go through WeldPoints beforehand.
 */
#include "platform/physics2d/shape_builder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of abc, positive when counter-clockwise: (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a vertex that only
// touches a candidate ear still blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<Vector2> WeldPoints(const std::vector<Vector2>& points, float minDistance, bool closed) {
  std::vector<Vector2> out;
  const float minSq = minDistance * minDistance;
  for (Vector2 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    // Measured from the last point kept, not the last one read: with minDistance 1, x = 0, 0.6,
    // 1.2 keeps 0 and 1.2.
    if (out.empty() || (p - out.back()).sqrMagnitude() > minSq) out.push_back(p);
  }
  while (closed && out.size() > 1 && (out.front() - out.back()).sqrMagnitude() <= minSq) out.pop_back();
  return out;
}

std::vector<std::array<Vector2, 3>> Triangulate(const std::vector<Vector2>& outline, float minArea) {
  std::vector<std::array<Vector2, 3>> out;
  std::vector<Vector2> v = outline;
  if (v.size() < 3) return out;
  float area = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Vector2 a = v[i], b = v[(i + 1) % v.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0) std::reverse(v.begin(), v.end());  // counter-clockwise from here on

  // An outline that is not simple can run out of ears; the guard ends the loop with what was cut.
  std::size_t guard = v.size() * v.size();
  std::size_t i = 0;
  while (v.size() > 3 && guard-- > 0) {
    const std::size_t n = v.size();
    const Vector2 a = v[(i + n - 1) % n], b = v[i % n], c = v[(i + 1) % n];
    bool ear = Cross(a, b, c) > 0;
    for (std::size_t k = 0; ear && k < n; ++k) {
      const Vector2 p = v[k];
      if (k == (i + n - 1) % n || k == i % n || k == (i + 1) % n) continue;
      if (InTriangle(p, a, b, c)) ear = false;
    }
    if (ear) {
      // A sliver is left out of the result but its tip is still cut below, so the outline keeps
      // shrinking.
      if (Cross(a, b, c) * 0.5f > minArea) out.push_back({a, b, c});
      v.erase(v.begin() + std::ptrdiff_t(i % n));
      i = i % v.size();
    } else {
      i = (i + 1) % n;
    }
  }
  if (v.size() == 3 && Cross(v[0], v[1], v[2]) * 0.5f > minArea) out.push_back({v[0], v[1], v[2]});
  return out;
}

}  // namespace engine
