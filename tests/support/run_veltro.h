// Runs the built `veltro` executable the way a player starts it from a shell,
// for the tests that check whole runs: its exit status and everything it printed.
#pragma once

#include <string>

namespace testsupport {

struct VeltroRun {
  int status = -1;     // the exit status; -1 when it could not be started or did not exit
  std::string output;  // standard error and standard output together
};

// The built executable's path (for tests that start it in the background).
const char* VeltroPath();

// `args` is appended to the executable's path as a shell command line.
VeltroRun RunVeltro(const std::string& args);

// The whole file, or "" when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace testsupport
