// One run of one scene: sets up the engine and its systems, loads the scene,
// steps frames until the run's end, writes the dump and prints a summary.
#pragma once

#include "app/command_line.h"

namespace app {

// Returns the process exit status: 0 on a clean end, non-zero with a message on errors.
int RunScene(const RunOptions& options);

// Where the content folder is: $VELTRO_CONTENT, beside the executable, or the source tree.
std::string FindContentRoot();

}  // namespace app
