// The window's notice panel is a fixed width: what the preferences store reports must
// wrap inside it rather than run off the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/notice_lines.h"

namespace {

using app::window::NoticeLines;
using Lines = std::vector<std::string>;

TEST(NoticeLines, BreakAtClausesAndWordsWithinTheWidth) {
  struct Case {
    const char* message;
    Lines lines;
  };
  const Case cases[] = {
      {"database is locked", {"database is locked"}},
      {"", {}},
      {"preferences file '/home/pat/.local/share/veltro/prefs.sqlite' cannot be read (database is locked); "
       "using defaults for this run and leaving the file untouched",
       {"preferences file", "'/home/pat/.local/share/veltro/prefs.sqlite'", "cannot be read (database is",
        "locked)", "using defaults for this run and", "leaving the file untouched"}},
      {"a  b;  c", {"a b", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(NoticeLines(c.message, 32), c.lines) << c.message;
}

}  // namespace
