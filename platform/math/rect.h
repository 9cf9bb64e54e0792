// Axis-aligned 2D rectangle in pixels (origin bottom-left) for ui layout, touch areas and viewports.
// Used by ui, input and render.
#pragma once

#include "platform/math/vector2.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }

  // Min edges inside, max edges outside, so rectangles that tile the screen never both claim a touch.
  constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
};

}  // namespace engine
