// Turns SDL events into the game's input: keys and their virtual buttons, the mouse
// as pointer, "Fire1" and a touch, SDL touches as touches (origin bottom-left).
// Used by the windowed run.
#pragma once

#include <SDL_events.h>

#include "platform/input/input.h"
#include "platform/math/vector2.h"

namespace app::window {

// What a handled event asks of the window itself.
enum class WindowRequest { None, Quit, ToggleHelp, Resized };

class SdlInputFeeder {
 public:
  // The mouse shows up as this finger so touch-reading controls work on a desktop.
  static constexpr int kMouseFinger = 1000;
  // A left-button press that moves this many pixels becomes a camera drag.
  static constexpr float kDragThreshold = 6;

  explicit SdlInputFeeder(engine::Input& input) : input_(input) {}

  // windowSize is in window units, pixelSize in drawable pixels (they differ on HiDPI screens).
  WindowRequest Handle(const SDL_Event& event, engine::Vector2 windowSize, engine::Vector2 pixelSize);

 private:
  engine::Vector2 ToPixels(float x, float y, engine::Vector2 windowSize, engine::Vector2 pixelSize) const;
  WindowRequest HandleKey(const SDL_KeyboardEvent& key);
  void HandleMouseButton(const SDL_MouseButtonEvent& b, engine::Vector2 pos);
  void HandleMouseMotion(engine::Vector2 pos);

  engine::Input& input_;
  bool leftHeld_ = false;
  bool dragging_ = false;
  engine::Vector2 pressPosition_{};
};

}  // namespace app::window
