// The sound log of a run (--sound-log): one line per sound started, with the game time and the
// sound device's own clock, so a recording of the run can be matched against its events.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

// False, with an error logged, when the file cannot be written.
bool WriteSoundLog(const engine::Engine& engine, const std::string& path);

}  // namespace app
