// The veltro command line: `veltro`, `veltro run SCENE [options]`,
// `veltro versus ...` and `--help`, parsed into options or one clear error.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/application.h"

namespace app {

struct RunOptions {
  std::string scene;  // registered name or JSON path; empty = the menu
  bool headless = false;
  bool realTime = false;  // fixed frames (headless, or a window's --fps) keep to the clock
  std::optional<int> fps;
  std::optional<double> seconds;
  std::optional<long long> frames;
  unsigned long long seed = 0;
  std::string input;
  std::string dump;
  std::string log;
  std::string prefs;  // empty = the user's default file
  int screenWidth = 1280;
  int screenHeight = 720;
  engine::RuntimePlatform platform = engine::RuntimePlatform::Desktop;
  std::string screenshot;
  std::string soundLog;
};

struct VersusOptions {
  enum class Role { Host, Join, Find };
  Role role = Role::Host;
  std::string joinHost;
  int port = 7777;
  bool dedicated = false;
  std::string netSim;  // LATENCY,JITTER,LOSS as given; checked when the run starts
  RunOptions run;      // scene "versus" and the run options
};

struct HelpRequest {};

struct CommandLineError {
  std::string message;
};

using Command = std::variant<RunOptions, VersusOptions, HelpRequest, CommandLineError>;

Command ParseCommandLine(const std::vector<std::string>& args);
const char* HelpText();

}  // namespace app
