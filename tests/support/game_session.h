// A scene running inside the test process the way `veltro run` runs it -- headless, or in a
// window with the OpenGL and OpenAL backends and SDL's event queue -- for tests that step
// frames themselves and look at the live objects between them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/run_window.h"
#include "platform/core/engine.h"

namespace testsupport {

struct SessionOptions {
  std::string scene;
  int width = 1280;
  int height = 720;
  // Set for a windowed session (window tests pass app::window::OpenRunWindow), so headless
  // users of the session link no window.
  app::RunWindowOpener openWindow;
  int fps = 60;  // fixed frame time, windowed or not
  std::uint64_t seed = 1;
  std::string inputScript;  // the text of an input script, "" for none
  std::string prefs = ":memory:";  // a preferences file, for runs that follow one another
};

class GameSession {
 public:
  // Null with the reason in error: no display, no OpenGL, a scene that does not load.
  static std::unique_ptr<GameSession> Open(const SessionOptions& options, std::string& error);
  ~GameSession();

  // One frame: the window's events (SDL's queue), then the engine at the fixed frame time.
  void Frame();
  void Frames(int n);
  void Seconds(double s) { Frames(int(s * options_.fps + 0.5)); }
  engine::Engine& engine() { return *engine_; }

 private:
  GameSession() = default;
  SessionOptions options_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<app::RunWindow> window_;
};

}  // namespace testsupport
