/*
 * Splits a message at "; " and wraps each clause greedily at spaces, so a clause starts on a new
 * line.
 */
#include "app/window/notice_lines.h"

namespace app::window {

std::vector<std::string> NoticeLines(std::string_view message, std::size_t width) {
  std::vector<std::string> lines;
  while (!message.empty()) {
    const std::size_t end = message.find("; ");
    std::string_view clause = message.substr(0, end);
    message = end == std::string_view::npos ? std::string_view{} : message.substr(end + 2);
    std::string line;
    while (!clause.empty()) {
      const std::size_t space = clause.find(' ');
      const std::string_view word = clause.substr(0, space);
      clause = space == std::string_view::npos ? std::string_view{} : clause.substr(space + 1);
      if (word.empty()) continue;
      // The 1 is the joining space: at width 10, "using" and "defaults" need 14 and break.
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(std::move(line));
        // A moved-from string has an unspecified value, so it is emptied before reuse.
        line.clear();
      }
      if (!line.empty()) line += ' ';
      line += word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace app::window
