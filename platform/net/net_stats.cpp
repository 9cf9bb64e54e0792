/*
 * Keeps byte and message counts for one connection by type and direction, and turns them into
 * rates as text. The two Count methods only add to array slots. Totals are summed from those slots
 * when asked for, so they always agree with the per-type figures. Summary puts the round trip
 * first, then both directions.
 */
#include "platform/net/net_stats.h"

#include <cstdio>

namespace net {
namespace {

TrafficCount Sum(const std::array<TrafficCount, kLastMsgType + 1>& counts) {
  TrafficCount total;
  for (const auto& c : counts) total.bytes += c.bytes, total.messages += c.messages;
  return total;
}

std::string Direction(const char* name, const std::array<TrafficCount, kLastMsgType + 1>& counts, double seconds) {
  const TrafficCount total = Sum(counts);
  char buf[128];
  // A kB is 1000 bytes here: 5000 bytes over 2 seconds print as 2.50 kB/s.
  std::snprintf(buf, sizeof buf, "%s %.2f kB/s %.1f msg/s", name, total.bytes / seconds / 1000.0,
                total.messages / seconds);
  std::string text = buf;
  std::string parts;
  for (std::uint16_t t = 0; t < counts.size(); ++t) {
    if (!counts[t].messages) continue;
    std::snprintf(buf, sizeof buf, "%s%s %.2f kB/s %.1f msg/s", parts.empty() ? "" : ", ", MsgTypeName(t),
                  counts[t].bytes / seconds / 1000.0, counts[t].messages / seconds);
    parts += buf;
  }
  if (!parts.empty()) text += " (" + parts + ")";
  return text;
}

}  // namespace

void NetStats::CountSent(std::uint16_t type, std::size_t bytes) {
  // A type above kLastMsgType is counted in slot 0, which keeps the index in range and the traffic
  // in the totals.
  auto& c = sent[type <= kLastMsgType ? type : 0];
  c.bytes += bytes;
  c.messages++;
}

void NetStats::CountReceived(std::uint16_t type, std::size_t bytes) {
  auto& c = received[type <= kLastMsgType ? type : 0];
  c.bytes += bytes;
  c.messages++;
}

TrafficCount NetStats::TotalSent() const { return Sum(sent); }
TrafficCount NetStats::TotalReceived() const { return Sum(received); }

std::string NetStats::Summary(double seconds) const {
  // Guards the divisions; with no elapsed time the rates equal the raw counts.
  if (seconds <= 0) seconds = 1;
  char rtt[48];
  std::snprintf(rtt, sizeof rtt, "rtt %.0f ms, ", roundTripMs);
  return rtt + Direction("out", sent, seconds) + ", " + Direction("in", received, seconds);
}

}  // namespace net
