/*
 * Records a trail as ageing points and derives its world box from them.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine {

void TrailRenderer::Advance(float deltaTime) {
  for (TrailPoint& p : points_) p.age += deltaTime;
  std::erase_if(points_, [&](const TrailPoint& p) { return p.age >= time; });
  // Ageing has already run, so a trail that stops emitting still fades out.
  if (!emitting || time <= 0) return;
  const Vector3 here = transform().position();
  const float minSq = minVertexDistance * minVertexDistance;
  // Compares squared lengths to avoid a square root: a distance of 0.1 becomes 0.01.
  if (points_.empty() || (here - points_.back().position).sqrMagnitude() >= minSq) points_.push_back({here, 0});
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return {transform().position(), Vector3::zero()};
  Bounds b{points_[0].position, Vector3::zero()};
  for (const TrailPoint& p : points_) b.Encapsulate(p.position);
  // Points mark the ribbon's middle, so the box grows by half the wider end: widths 1 and 0 add
  // 0.5.
  const float w = std::max(startWidth, endWidth) * 0.5f;
  b.extents += Vector3{w, w, w};
  return b;
}

}  // namespace engine
