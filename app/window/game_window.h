// The SDL2 window with its OpenGL 3.3 core context: opening (with one clear line when
// there is no display), presenting with vsync, resizing, and reading the last frame back.
// Used by the windowed run.
#pragma once

#include <memory>
#include <string>

#include "platform/math/vector2.h"

struct SDL_Window;

namespace app::window {

class GameWindow {
 public:
  // Null with the message to print in error when there is no display or no OpenGL 3.3.
  static std::unique_ptr<GameWindow> Open(int width, int height, const std::string& title, std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  engine::Vector2 windowSize() const;  // window units, as SDL reports mouse positions
  engine::Vector2 pixelSize() const;   // drawable pixels
  void Present();
  // The display's refresh rate in Hz, 0 when unknown.
  int refreshRate() const;

 private:
  GameWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace app::window
