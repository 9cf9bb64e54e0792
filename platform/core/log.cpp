/*
 * Keeps the log as one process-wide record: the lines, a count per level, the echo switch and an
 * optional file. Info, Warning, Error and InfoTimed all end in Write, which stores and counts the
 * line before it echoes it and appends it to the file.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace engine {
namespace {

struct LogState {
  std::vector<LogLine> lines;
  std::size_t counts[3] = {0, 0, 0};
  bool echo = true;
  std::unique_ptr<std::ofstream> file;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

std::string LogLine::Untimed() const {
  if (timingLength == 0) return text;
  return text.substr(0, timingAt) + text.substr(timingAt + timingLength);
}

void Log::InfoTimed(std::string_view head, std::string_view timing, std::string_view tail) {
  std::string text;
  text.append(head).append(timing).append(tail);
  Write(LogLevel::Info, text);
  // Write has just appended this line, so it is the last one. A head of "took " and a timing of
  // "12 ms" give timingAt 5 and timingLength 5, the part Untimed cuts out.
  LogLine& line = State().lines.back();
  line.timingAt = head.size();
  line.timingLength = timing.size();
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  s.lines.push_back({level, std::string(text)});
  s.counts[static_cast<int>(level)]++;
  // A string_view need not end in a null character, so its length is passed along.
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
  if (s.file) {
    *s.file << '[' << LogLevelName(level) << "] " << text << '\n';
    s.file->flush();
  }
}

const std::vector<LogLine>& Log::Lines() { return State().lines; }

bool Log::Contains(std::string_view text) {
  for (const LogLine& line : State().lines)
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

std::size_t Log::Count(LogLevel level) { return State().counts[static_cast<int>(level)]; }

void Log::Clear() {
  LogState& s = State();
  s.lines.clear();
  s.counts[0] = s.counts[1] = s.counts[2] = 0;
}

void Log::SetEcho(bool echo) { State().echo = echo; }

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  // The old file is closed before the new one is tried, so a failed open leaves no log file at
  // all.
  s.file.reset();
  if (path.empty()) return true;
  auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*file) return false;
  s.file = std::move(file);
  return true;
}

}  // namespace engine
