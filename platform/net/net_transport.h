// NetTransport: what the layer needs of a transport. ENet carries it between
// processes (enet_transport.h); the loopback carries it inside one process
// for tests (loopback_transport.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace net {

using PeerId = std::uint32_t;

struct TransportEvent {
  enum class Kind { Connected, Disconnected, Received };
  Kind kind = Kind::Received;
  PeerId peer = 0;
  std::uint8_t channel = 0;
  std::vector<std::uint8_t> data;
};

// Bytes a transport has moved, counted with its own headers and those of UDP and IP.
struct WireTotals {
  std::uint64_t sentBytes = 0, sentDatagrams = 0, receivedBytes = 0, receivedDatagrams = 0;
};

class NetTransport {
 public:
  virtual ~NetTransport() = default;
  // Non-blocking: the next event, if any. waitMs > 0 waits at most that long for one.
  virtual bool Poll(TransportEvent& event, int waitMs = 0) = 0;
  // Reliable sends arrive once and in order on their channel; unreliable ones may not arrive.
  virtual void Send(PeerId peer, std::uint8_t channel, const std::vector<std::uint8_t>& data, bool reliable) = 0;
  // Puts what was sent on the wire now.
  virtual void Flush() {}
  // Ends a connection once what was queued for it has gone out.
  virtual void Disconnect(PeerId peer) = 0;
  virtual float RoundTripMs(PeerId peer) const { return 0; }
  virtual std::string Address(PeerId peer) const = 0;
  virtual WireTotals wireTotals() const { return {}; }
};

}  // namespace net
