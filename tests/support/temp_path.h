// A path in the temporary folder that no other test process shares, so test
// runs side by side (ctest -j, two checkouts) never write each other's files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("veltro_" + std::to_string(::getpid()) + "_" + name);
}

}  // namespace testsupport
