// The windowed side of a run: opens the window, plugs the OpenGL and OpenAL backends
// into the engine's render and audio systems, feeds SDL input, times and presents frames.
// Used by app/run_scene.cpp, which keeps the frame loop shared with headless runs.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/window/frame_stats.h"
#include "app/window/sdl_input_feeder.h"

namespace engine {
class Engine;
namespace gl {
class GlRenderer;
}
namespace openal {
class OpenAlBackend;
}
}  // namespace engine

namespace app::window {

class GameWindow;

struct WindowedRunOptions {
  int width = 1280;
  int height = 720;
  std::optional<int> fixedFps;  // --fps: a fixed frame time instead of the measured one
  std::string screenshot;       // --screenshot: PNG of the last frame
};

class WindowedRun {
 public:
  // Null with the message to print in error (no display, no OpenGL 3.3).
  static std::unique_ptr<WindowedRun> Open(engine::Engine& engine, const WindowedRunOptions& options,
                                           std::string& error);
  ~WindowedRun();

  // Feeds the window's events to the input; false once the player closed the window.
  bool PumpEvents();
  // The frame time to pass to Engine::Frame: fixed with --fps, else the time since the last frame.
  double NextDelta();
  // After Engine::Frame: the help overlay, the screenshot of the last frame, presenting, the frame cap.
  // Returns false when the screenshot could not be written.
  bool FinishFrame(bool lastFrame);

 private:
  WindowedRun() = default;
  void Resize();
  void AttachRenderer();

  engine::Engine* engine_ = nullptr;
  WindowedRunOptions options_;
  std::unique_ptr<GameWindow> window_;
  engine::gl::GlRenderer* renderer_ = nullptr;  // owned by the render system once attached
  std::unique_ptr<engine::gl::GlRenderer> pendingRenderer_;
  std::unique_ptr<SdlInputFeeder> feeder_;
  bool showHelp_ = false;
  bool helpToggledByWindow_ = false;  // this frame, by a key the window saw
  bool printStats_ = false;
  FrameStats stats_;
  std::chrono::steady_clock::time_point lastFrame_{};
  std::chrono::steady_clock::time_point frameStart_{};
};

}  // namespace app::window
