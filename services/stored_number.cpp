/*
 * Reads whole numbers from preference text through one checked path: parse as 64 bits, compare
 * with the caller's range, and report a bad value once. The 32-bit reader turns an absent value
 * into 0, while the 64-bit one lets the caller tell absent from 0.
 */
#include "services/stored_number.h"

#include <charconv>
#include <limits>
#include <set>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

namespace Veltro {

namespace {

void ReportOnce(std::string_view key, const std::string& value) {
  // Lives as long as the process, so a value read repeatedly does not flood the log.
  static std::set<std::string, std::less<>> reported;
  if (reported.count(key)) return;
  reported.emplace(key);
  engine::Log::Warning("Stored value of '" + std::string(key) + "' is not a whole number (\"" + value.substr(0, 40) +
                       "\"); it counts as absent.");
}

std::optional<std::int64_t> ReadChecked(std::string_view key, std::int64_t lo, std::int64_t hi) {
  const std::string text = engine::PlayerPrefs().GetString(key, "");
  if (text.empty()) return std::nullopt;
  auto value = ParseInt64(text);
  // 3000000000 parses, yet exceeds the 32-bit range, so ReadStoredInt32 reports it and gives 0.
  if (!value || *value < lo || *value > hi) {
    ReportOnce(key, text);
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing text: "12a" stops at the "a".
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int ReadStoredInt32(std::string_view key) {
  return static_cast<int>(
      ReadChecked(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()).value_or(0));
}

std::optional<std::int64_t> ReadStoredInt64(std::string_view key) {
  return ReadChecked(key, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

int SaturatingAdd(int a, int b) {
  // Summed in 64 bits, so 2147483647 + 1 is seen as too large and gives 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace Veltro
