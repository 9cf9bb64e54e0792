// `veltro versus`: hosts, joins or looks for a networked game, then runs it
// like any scene (the battle "versus" once it exists, else the network test scene).
#pragma once

#include "app/command_line.h"
#include "app/run_window.h"

namespace app {

// Returns the process exit status; a port in use, an unreachable host and a refused handshake are non-zero.
int RunVersus(const VersusOptions& options, const RunWindowOpener& openWindow);

}  // namespace app
