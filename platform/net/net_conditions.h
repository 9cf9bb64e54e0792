// NetConditions: a bad network to test and demonstrate with (--net-sim
// LATENCY,JITTER,LOSS, e.g. "100ms,20ms,5%"). The ENet transport applies it to
// the raw datagrams it receives, below ENet's reliability, so reliable
// messages are resent as on a real bad network.
#pragma once

#include <optional>
#include <string>

namespace net {

struct NetConditions {
  double latencyMs = 0;
  double jitterMs = 0;
  double loss = 0;  // 0 … 1
  bool active() const { return latencyMs > 0 || jitterMs > 0 || loss > 0; }
};

// Parses "100ms,20ms,5%" (units optional: ms and %); error names what is wrong.
std::optional<NetConditions> ParseNetConditions(const std::string& text, std::string& error);

}  // namespace net
