// One run of one scene: sets up the engine and its systems, loads the scene,
// steps frames until the run's end, writes the dump and prints a summary.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/run_window.h"

namespace engine {
class Engine;
}

namespace app {

// What a networked run adds to a plain one (see run_versus.cpp).
struct RunHooks {
  // After the systems and the content are registered, before the scene
  // loads; may change the scene. A returned text ends the run with it.
  std::function<std::optional<std::string>(engine::Engine&, std::string& scene)> beforeScene;
  // Headless frames keep to the clock from the start instead of running as fast as possible
  // (any headless run does once it is in a networked game).
  bool realTime = false;
  // Once the last frame has run, before the preferences, dump and logs are written (which
  // takes a while): a networked run lets its peers go here, so they learn at once that it ended.
  std::function<void()> afterGame;
  // More lines for the end-of-run summary.
  std::function<std::string()> summary;
};

// Returns the process exit status: 0 on a clean end, non-zero with a message on errors.
// openWindow opens the window unless the run is headless.
int RunScene(const RunOptions& options, const RunWindowOpener& openWindow, const RunHooks& hooks = {});

// Where the content folder is: $VELTRO_CONTENT, beside the executable, or the source tree.
std::string FindContentRoot();

}  // namespace app
