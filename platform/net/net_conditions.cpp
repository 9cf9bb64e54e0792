/*
 * Turns a LATENCY,JITTER,LOSS text into network conditions, refusing the whole text if one part is
 * wrong.
 */
#include "platform/net/net_conditions.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

namespace net {
namespace {

// The unit is optional: "100ms" and "100" both give 100. What remains must be entirely a finite
// number of at least 0, so "5x" and "-1" fail.
bool Number(std::string s, const std::string& unit, double& out) {
  if (s.size() >= unit.size() && s.compare(s.size() - unit.size(), unit.size(), unit) == 0) s.resize(s.size() - unit.size());
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && out >= 0;
}

}  // namespace

std::optional<NetConditions> ParseNetConditions(const std::string& text, std::string& error) {
  std::vector<std::string> parts;
  std::stringstream ss(text);
  for (std::string p; std::getline(ss, p, ',');) parts.push_back(p);
  NetConditions c;
  double lossPercent = 0;
  // Jitter may exceed latency by up to 1000 ms: with a latency of 100, 1100 passes and 1101 does
  // not.
  if (parts.size() != 3 || !Number(parts[0], "ms", c.latencyMs) || !Number(parts[1], "ms", c.jitterMs) ||
      !Number(parts[2], "%", lossPercent) || lossPercent > 100 || c.latencyMs > 10000 || c.jitterMs > c.latencyMs + 1000) {
    error = "--net-sim needs LATENCY,JITTER,LOSS, for example 100ms,20ms,5% (loss 0 to 100%)";
    return std::nullopt;
  }
  c.loss = lossPercent / 100.0;
  return c;
}

}  // namespace net
