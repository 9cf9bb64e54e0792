// The windowed side of a run: opens the window, plugs the OpenGL and OpenAL backends
// into the engine's render and audio systems, feeds SDL input, times and presents frames.
// The executable hands OpenRunWindow to app/run_scene.cpp, which keeps the frame loop shared with headless runs.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_stats.h"
#include "app/run_window.h"
#include "app/window/sdl_input_feeder.h"
#include "platform/render/frame_recorder.h"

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

class WindowedRun : public RunWindow {
 public:
  // Null with the message to print in error (no display, no OpenGL 3.3).
  static std::unique_ptr<WindowedRun> Open(engine::Engine& engine, const WindowedRunOptions& options,
                                           std::string& error);
  ~WindowedRun() override;

  bool PumpEvents() override;
  // Fixed with --fps, else the time since the last frame.
  double NextDelta() override;
  // The help overlay, the screenshot of the last frame, presenting, the frame cap.
  // Returns false when the screenshot could not be written.
  bool FinishFrame(bool lastFrame) override;

 private:
  WindowedRun() = default;
  void Resize();
  void AttachRenderer();
  void ShowSaveNotice();

  engine::Engine* engine_ = nullptr;
  WindowedRunOptions options_;
  std::unique_ptr<GameWindow> window_;
  engine::gl::GlRenderer* renderer_ = nullptr;  // owned by the render system once attached
  std::unique_ptr<engine::gl::GlRenderer> pendingRenderer_;
  std::unique_ptr<SdlInputFeeder> feeder_;
  bool showHelp_ = false;
  // A failed save is shown for a few seconds of run time; the game goes on.
  int prefsFailuresSeen_ = 0;
  bool openErrorShown_ = false;
  std::vector<std::string> notice_;
  double noticeUntil_ = 0;
  bool helpToggledByWindow_ = false;  // this frame, by a key the window saw
  bool printStats_ = false;
  FrameStats stats_;
  engine::FrameRecorder recorder_;  // the last seconds shown, for sharing a game's end
  std::chrono::steady_clock::time_point lastFrame_{};
  std::chrono::steady_clock::time_point frameStart_{};
};

// The window of a `veltro run` that is not headless, sized and timed by its options.
std::unique_ptr<RunWindow> OpenRunWindow(engine::Engine& engine, const RunOptions& options, std::string& error);

}  // namespace app::window
