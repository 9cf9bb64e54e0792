// The lines of a message in the window's notice panel, which is a fixed width: a message
// from the preferences store ("... cannot be read (...); using defaults ...") is broken at
// its clauses and its words. Used by the window's "Progress not saved" notice.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app::window {

// Lines of at most `width` characters where the words allow; a longer word stands alone.
std::vector<std::string> NoticeLines(std::string_view message, std::size_t width);

}  // namespace app::window
