// Draws the screen-space canvases over the cameras' pictures: images with their fills,
// slider bars, texts with shadows and outlines, in canvas order and tree order.
// Used by GlRenderer after the scene; also draws the text panels of the window's overlays.
#pragma once

#include <span>
#include <string>

#include "platform/backends/gl/batch.h"
#include "platform/backends/gl/font.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"

namespace engine {
class GameObject;
class Text;
class Canvas;
class Selectable;
}  // namespace engine

namespace engine::gl {

class UiPass {
 public:
  UiPass(Batch& batch, const Font& font, GLuint atlas) : batch_(batch), font_(font), atlas_(atlas) {}

  // Over the whole viewport, in the game's screen pixels (fewer when it capped its resolution).
  void Draw(int viewportWidth, int viewportHeight, int screenWidth, int screenHeight);
  // A dark panel with a title and lines of text, centred on the screen; a tab splits a line into two columns.
  void DrawPanel(int screenWidth, int screenHeight, std::string_view title, std::span<const std::string> lines);
  void DrawText(std::string_view text, float pixelSize, const TextBox& box, Color color);

 private:
  void DrawObject(GameObject& object, float scale);
  void DrawLabel(const Text& text, float scale);

  Batch& batch_;
  const Font& font_;
  GLuint atlas_;
  const Selectable* hovered_ = nullptr;  // what a click would press this frame
  const GameObject* modal_ = nullptr;     // drawn over a dimmed screen
  Rect screen_;
};

}  // namespace engine::gl
