// Turns SDL events into the game's input: keys and their virtual buttons (held back while a modal
// popup is open), the mouse
// as pointer, "Fire1" and one more finger, SDL touches as touches (origin bottom-left).
// The on-screen controls read the fingers through the UISystem's touch router.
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

  explicit SdlInputFeeder(engine::Input& input) : input_(input) {}

  // windowSize is in window units, pixelSize the game's screen in pixels (they differ on HiDPI screens
  // and when the game capped its resolution).
  WindowRequest Handle(const SDL_Event& event, engine::Vector2 windowSize, engine::Vector2 pixelSize);

 private:
  engine::Vector2 ToPixels(float x, float y, engine::Vector2 windowSize, engine::Vector2 pixelSize) const;
  WindowRequest HandleKey(const SDL_KeyboardEvent& key);
  void HandleMouseButton(const SDL_MouseButtonEvent& b, engine::Vector2 pos);
  void HandleMouseMotion(engine::Vector2 pos);

  engine::Input& input_;
  bool leftHeld_ = false;
};

}  // namespace app::window
