// RunWindow: what a windowed run adds to the frame loop of app/run_scene.cpp (events, frame
// timing, presenting). The executable plugs in the SDL window of app/window; headless runs,
// tests and benches have none, so they link no window, renderer or sound device.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/command_line.h"

namespace engine {
class Engine;
}

namespace app {

class RunWindow {
 public:
  virtual ~RunWindow() = default;
  // Feeds the window's events to the input; false once the player closed the window.
  virtual bool PumpEvents() = 0;
  // The frame time to pass to Engine::Frame.
  virtual double NextDelta() = 0;
  // After Engine::Frame: presents the frame; false when something the run asked for failed.
  virtual bool FinishFrame(bool lastFrame) = 0;
};

// Opens the window of a run that is not headless; null with the message to print in error.
using RunWindowOpener =
    std::function<std::unique_ptr<RunWindow>(engine::Engine& engine, const RunOptions& options, std::string& error)>;

}  // namespace app
