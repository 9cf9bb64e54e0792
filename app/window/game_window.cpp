/*
 * Owns an SDL window with its OpenGL 3.3 core context, from starting the video subsystem to
 * shutting it down. Open builds it step by step and returns null with a message when a step fails;
 * the destructor then undoes whatever had been made.
 */
#include "app/window/game_window.h"

#include <SDL.h>

#include <cstdlib>

namespace app::window {

std::unique_ptr<GameWindow> GameWindow::Open(int width, int height, const std::string& title, std::string& error) {
  // SDL would fall back to an off-screen driver; without a display server there is nothing to show.
  const auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  // An empty variable counts as unset. With none of the three set, SDL's video subsystem is never
  // started.
  if ((!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "no display (set DISPLAY or use --headless)";
    return nullptr;
  }
  // The attributes must be set before the window is created, since SDL uses them when it makes the
  // window and context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Created only once video has started, so from here an early return runs the destructor and its
  // matching SDL_QuitSubSystem.
  std::unique_ptr<GameWindow> w(new GameWindow());
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  // Vsync when the driver offers it (VELTRO_VSYNC=0 turns it off for benchmarks); the run's
  // frame time follows the display either way.
  const char* vsync = std::getenv("VELTRO_VSYNC");
  SDL_GL_SetSwapInterval(vsync && std::string(vsync) == "0" ? 0 : 1);
  return w;
}

GameWindow::~GameWindow() {
  // The context goes before its window, and both may be null after a failed Open.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Vector2 GameWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {float(w), float(h)};
}

// On a high-density display this can exceed windowSize: at scale 2, a window 1280 wide has 2560
// pixels across.
engine::Vector2 GameWindow::pixelSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {float(w), float(h)};
}

void GameWindow::Present() { SDL_GL_SwapWindow(window_); }

int GameWindow::refreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // Returns 0 when the display or its mode can't be read, so callers must not divide by the result
  // unchecked.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace app::window
