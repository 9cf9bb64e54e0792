// Engine log: info, warning and error lines to standard error, an optional
// file, and an in-memory sink that tests and the scene dump read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
  // Where a wall-clock measurement sits in `text` (none when the length is 0).
  std::size_t timingAt = 0, timingLength = 0;

  // The text without its measurement: what the scene dump keeps, so that two
  // runs of the same seed dump the same bytes.
  std::string Untimed() const;
};

const char* LogLevelName(LogLevel level);

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  // An info line holding a wall-clock measurement: `head + timing + tail` is
  // echoed, written to the file and kept, and the dump leaves `timing` out.
  static void InfoTimed(std::string_view head, std::string_view timing, std::string_view tail);

  static const std::vector<LogLine>& Lines();
  static bool Contains(std::string_view text);  // any line holding this text
  static std::size_t Count(LogLevel level);
  static void Clear();

  // Standard error echo is on by default; tests and benchmarks turn it off.
  static void SetEcho(bool echo);
  // Also append every line to this file ("" closes it). Returns false if it cannot be opened.
  static bool SetFile(const std::string& path);
};

}  // namespace engine
