// SpriteRenderer: a named picture drawn as a tinted quad of `size` world units, centred on its
// object in its XY plane. Golf arrows, ball and backgrounds use it.
#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  std::string sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  Vector2 size{1, 1};

  static void Reflect(TypeBuilder<SpriteRenderer>& t) {
    ReflectRenderer(t);
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("size", &SpriteRenderer::size);
  }
  Bounds bounds() const override;
};

}  // namespace engine
