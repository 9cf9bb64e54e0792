// Reading the dumps and outputs of `veltro versus` runs, for the multi-process
// tests: temporary paths, the host's port, and the components of a dump by type.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/veltro_process.h"
#include "tests/support/temp_path.h"

namespace apptest {

inline const std::string kVersusRun = " --headless --prefs :memory: ";

inline std::string TempPath(const std::string& name) { return testsupport::TempPath("versus_" + name).string(); }

// The port a host printed, or "" when it did not start in time.
inline std::string Host(VeltroProcess& host) { return host.WaitFor("hosting \\w+ on port (\\d+)"); }

// The reflected fields of every component of this type in a dump, with its object.
struct Found {
  nlohmann::json component;
  nlohmann::json position;
  nlohmann::json object;
};
inline std::vector<Found> FindAll(const nlohmann::json& dump, const std::string& type) {
  std::vector<Found> found;
  for (const auto& o : dump["objects"])
    for (const auto& c : o["components"])
      if (c["type"] == type) found.push_back({c, o["position"], o});
  return found;
}
inline nlohmann::json ReadDump(const std::string& path) {
  std::ifstream in(path);
  nlohmann::json j = nlohmann::json::object();
  if (in) in >> j;
  return j;
}

}  // namespace apptest
