// Names for the cases of parametrised tests, so that ctest lists each case by
// what it checks ("brake turn right" -> BrakeTurnRight) instead of by its bytes.
// A case table gives its struct a `what` and a PrintTo that writes it.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

// Each word capitalised and joined; anything but letters and digits is dropped.
inline std::string CaseName(std::string_view words) {
  std::string name;
  bool wordStart = true;
  for (char c : words) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      wordStart = wordStart || c == ' ';
      continue;
    }
    name += wordStart ? char(std::toupper(u)) : c;
    wordStart = false;
  }
  return name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for cases that carry a `what`.
struct ByWhat {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseName(info.param.what);
  }
};

}  // namespace testsupport
