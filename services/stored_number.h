// Whole numbers the services keep in the stored preferences as decimal text:
// strict parsing, one warning per key for a value that does not parse, and
// additions that stop at the ends of the range instead of wrapping.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Veltro {

// The whole text must be a decimal integer (optional sign) within 64 bits.
std::optional<std::int64_t> ParseInt64(std::string_view text);

// The stored decimal text under key as a 32-bit integer; 0 when absent. A
// value that does not parse (or does not fit) counts as absent and is reported
// once per key; it stays stored until the game writes the key again.
int ReadStoredInt32(std::string_view key);

// The stored decimal text under key as a 64-bit integer, or nothing when the
// key is absent or empty; a value that does not parse is treated the same and
// reported once per key.
std::optional<std::int64_t> ReadStoredInt64(std::string_view key);

int SaturatingAdd(int a, int b);

}  // namespace Veltro
