// Where the source tree is for a test: $VELTRO_ROOT (CTest sets it), else the
// working directory. Fixtures and tests read content/ below it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

inline std::string SourceRoot() {
  const char* root = std::getenv("VELTRO_ROOT");
  return std::filesystem::absolute(root && *root ? root : ".").string();
}

}  // namespace testsupport
