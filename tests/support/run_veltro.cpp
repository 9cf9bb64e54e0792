/*
 * Runs the executable through a shell pipe and collects its output until end of file, then reaps
 * it for the exit status.
 */
#include "tests/support/run_veltro.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace testsupport {

const char* VeltroPath() { return VELTRO_EXE; }

VeltroRun RunVeltro(const std::string& args) {
  // The path is quoted against spaces; args stay bare so the shell splits them.
  const std::string command = std::string("'") + VELTRO_EXE + "' " + args + " 2>&1";
  VeltroRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  const int raw = pclose(pipe);
  // A run ended by a signal has no exit code and reports -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testsupport
