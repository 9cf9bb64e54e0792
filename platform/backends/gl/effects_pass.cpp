/*
 * Turns sprites, trails, lines and particles into triangles in a Batch that the caller has already
 * begun. AddRenderer picks the path by the renderer's actual type and draws nothing for other
 * kinds. Trails and lines share Ribbon, which asks a callback for each point's position, width and
 * colour; particles become discs facing the camera. Nothing is kept between calls.
 */
#include "platform/backends/gl/effects_pass.h"

#include <algorithm>

#include "platform/backends/gl/shapes.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"

namespace engine::gl {
namespace {

Color Tinted(Color c, const Renderer& r) { return r.sharedMaterial ? c * r.sharedMaterial->color() : c; }

// A strip through points, each with its width and colour, turned to face the camera.
template <class At>
void Ribbon(Batch& b, const Camera& camera, int count, At at) {
  // Each pair of neighbouring points becomes one quad, so fewer than two points draw nothing.
  const Vector3 eye = camera.transform().position(), forward = camera.transform().forward();
  for (int i = 0; i + 1 < count; ++i) {
    auto [p0, w0, c0] = at(i);
    auto [p1, w1, c1] = at(i + 1);
    const Vector3 along = p1 - p0;
    if (along.sqrMagnitude() < 1e-10f) continue;
    // An orthographic camera sees everything along one direction, a perspective one along the ray
    // from the eye to the point.
    const Vector3 view = camera.orthographic ? forward : (p0 - eye);
    Vector3 side = Vector3::Cross(along, view).normalized();
    // A unit side has squared length 1; a segment pointing straight along the view has no side and
    // would be seen end-on.
    if (side.sqrMagnitude() < 0.5f) continue;
    const Vector3 s0 = side * (w0 * 0.5f), s1 = side * (w1 * 0.5f);
    b.Quad({Batch::Vertex(p0 - s0, {}, c0, Fill::Solid), Batch::Vertex(p1 - s1, {}, c1, Fill::Solid),
            Batch::Vertex(p1 + s1, {}, c1, Fill::Solid), Batch::Vertex(p0 + s0, {}, c0, Fill::Solid)});
  }
}

struct RibbonPoint {
  Vector3 position;
  float width;
  Color color;
};

}  // namespace

void AddRenderer(Batch& b, const Camera& camera, Renderer& renderer) {
  if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) {
    const Transform& t = sprite->transform();
    const Vector3 scale = t.lossyScale();
    // Half the size, mirrored by a flip: width 2 at scale 3 gives 3, or −3 with flipX.
    const Vector3 right = t.right() * (sprite->size.x * 0.5f * scale.x * (sprite->flipX ? -1.f : 1.f));
    const Vector3 up = t.up() * (sprite->size.y * 0.5f * scale.y * (sprite->flipY ? -1.f : 1.f));
    const Shape shape = ShapeFor(sprite->sprite);
    const Color c = Tinted(sprite->color, *sprite) * PictureColor(sprite->sprite);
    // Arrow heads are drawn looking back along their object's x axis: the drag arrow turns its
    // object towards the pull, and its head shows where the shot goes.
    DrawShape(b, shape, t.position(), shape == Shape::ArrowHead ? -right : right, up, c);
  } else if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) {
    const auto& points = trail->points();
    if (points.size() < 2 || trail->time <= 0) return;
    Ribbon(b, camera, int(points.size()), [&](int i) {
      const TrailPoint& p = points[std::size_t(i)];
      // Age 0 takes the start width and colour; reaching the trail's time takes the end ones.
      const float k = std::clamp(p.age / trail->time, 0.f, 1.f);
      return RibbonPoint{p.position, trail->startWidth + (trail->endWidth - trail->startWidth) * k,
                         Tinted(Color::Lerp(trail->startColor, trail->endColor, k), *trail)};
    });
  } else if (auto* line = dynamic_cast<LineRenderer*>(&renderer)) {
    const int n = int(line->positions.size());
    Ribbon(b, camera, n, [&](int i) {
      // Goes by index rather than length, so three points get 0, 0.5 and 1 however unevenly they
      // are spaced.
      const float k = n > 1 ? float(i) / float(n - 1) : 0.f;
      return RibbonPoint{line->WorldPosition(i), line->startWidth + (line->endWidth - line->startWidth) * k,
                         Tinted(Color::Lerp(line->startColor, line->endColor, k), *line)};
    });
  }
}

void AddParticles(Batch& b, const Camera& camera, const ParticleSystem& system) {
  const Vector3 right = camera.transform().right(), up = camera.transform().up();
  for (const Particle& p : system.particles()) {
    // Fade in and out over the first and last tenth of a particle's life.
    const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
    // A particle at 0.05 or 0.95 of its life has half its alpha; one with no lifetime counts as
    // finished and fades to 0.
    const float fade = std::clamp(std::min(life, 1 - life) * 10, 0.f, 1.f);
    const Color c{p.color.r, p.color.g, p.color.b, p.color.a * fade};
    const float half = p.size * 0.5f;
    DrawShape(b, Shape::Disc, p.position, right * half, up * half, c);
  }
}

}  // namespace engine::gl
