// NetStats: traffic of one connection, by message type and direction, and its
// round-trip time. Read by code (NetSystem::stats) and printed in the summary
// line of a headless host and client.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/net/net_message.h"

namespace net {

struct TrafficCount {
  std::uint64_t bytes = 0;
  std::uint64_t messages = 0;
};

struct NetStats {
  std::array<TrafficCount, kLastMsgType + 1> sent{}, received{};
  float roundTripMs = 0;
  double since = 0;  // unscaled time the connection was opened

  void CountSent(std::uint16_t type, std::size_t bytes);
  void CountReceived(std::uint16_t type, std::size_t bytes);
  TrafficCount TotalSent() const;
  TrafficCount TotalReceived() const;
  // "rtt 12 ms, out 3.1 kB/s 40 msg/s (Update 2.0 kB/s, ...), in ..." over the given seconds.
  std::string Summary(double seconds) const;
};

}  // namespace net
