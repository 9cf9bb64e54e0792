// TrailRenderer: a ribbon behind a moving object. Points are recorded from its transform once a
// frame by the render system and fade out after `time` seconds. The golf ball carries one.
#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/render/renderer.h"

namespace engine {

struct TrailPoint {
  Vector3 position;
  float age = 0;  // seconds since recorded
};

class TrailRenderer : public Renderer {
 public:
  float time = 5;  // lifetime of a point; 0 or less shows nothing
  Color startColor = Color::white();
  Color endColor = Color::white();
  float startWidth = 1;
  float endWidth = 0;
  float minVertexDistance = 0.1f;
  bool emitting = true;

  static void Reflect(TypeBuilder<TrailRenderer>& t) {
    ReflectRenderer(t);
    t.field("time", &TrailRenderer::time)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("emitting", &TrailRenderer::emitting);
  }

  // Oldest first; the newest point follows the transform.
  const std::vector<TrailPoint>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  void Clear() { points_.clear(); }

  // One frame: age the points, drop the expired ones, record the transform.
  void Advance(float deltaTime);
  Bounds bounds() const override;

 private:
  std::vector<TrailPoint> points_;
};

}  // namespace engine
