/*
 * Places the line's points in world space and boxes them, widened by half the larger end width.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine {

Vector3 LineRenderer::WorldPosition(int index) const {
  const Vector3& p = positions.at(static_cast<std::size_t>(index));
  return useWorldSpace ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
  if (positions.empty()) return {transform().position(), Vector3::zero()};
  Bounds b{WorldPosition(0), Vector3::zero()};
  for (int i = 1; i < static_cast<int>(positions.size()); ++i) b.Encapsulate(WorldPosition(i));
  // Widths 0.1 and 0.3 pad the box by 0.15 on each side.
  const float w = std::max(startWidth, endWidth) * 0.5f;
  b.extents += Vector3{w, w, w};
  return b;
}

}  // namespace engine
