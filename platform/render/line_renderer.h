// LineRenderer: a polyline through given points with widths and colours from start to end.
#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;  // else the points are local to the object
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();

  static void Reflect(TypeBuilder<LineRenderer>& t) {
    ReflectRenderer(t);
    t.field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor);
  }
  Vector3 WorldPosition(int index) const;
  Bounds bounds() const override;
};

}  // namespace engine
