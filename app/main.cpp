// veltro: the game's executable.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_scene.h"
#include "app/run_versus.h"
#include "app/window/windowed_run.h"

int main(int argc, char** argv) {
  // Drops the program name, so the parser sees the command word at index 0.
  std::vector<std::string> args(argv + 1, argv + argc);
  const app::Command command = app::ParseCommandLine(args);
  // Errors, help and versus each return here, which leaves RunOptions as the one alternative
  // std::get can meet below. A bad command line exits with 2 before any engine is set up.
  if (auto* error = std::get_if<app::CommandLineError>(&command)) {
    std::fprintf(stderr, "veltro: %s\n", error->message.c_str());
    return 2;
  }
  if (std::holds_alternative<app::HelpRequest>(command)) {
    std::fputs(app::HelpText(), stdout);
    return 0;
  }
  if (auto* versus = std::get_if<app::VersusOptions>(&command)) return app::RunVersus(*versus, app::window::OpenRunWindow);
  app::RunOptions options = std::get<app::RunOptions>(command);
  if (options.scene.empty()) options.scene = "menu";  // `veltro` alone opens the menu
  return app::RunScene(options, app::window::OpenRunWindow);
}
