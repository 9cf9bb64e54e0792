// LoopbackTransport: a transport inside one process, for tests. Each Remote
// is the far end of one connection, driven by the test: it sends datagrams
// into the layer and collects what the layer sent. Nothing is lost or reordered.
#pragma once

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "platform/net/net_transport.h"

namespace net {

class LoopbackTransport : public NetTransport {
 public:
  struct Remote {
    PeerId id = 0;
    bool open = true;
    std::deque<TransportEvent> inbound;  // waiting for the layer's next poll
    std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> received;  // what the layer sent here
    void Send(std::uint8_t channel, std::vector<std::uint8_t> data);
    void Close();  // as if the far end vanished
  };

  // A new connection; the layer sees it at its next poll.
  std::shared_ptr<Remote> AddPeer();

  bool Poll(TransportEvent& event, int waitMs = 0) override;
  void Send(PeerId peer, std::uint8_t channel, const std::vector<std::uint8_t>& data, bool reliable) override;
  void Disconnect(PeerId peer) override;
  std::string Address(PeerId peer) const override { return "loopback:" + std::to_string(peer); }

 private:
  std::vector<std::shared_ptr<Remote>> remotes_;
  PeerId next_ = 1;
};

}  // namespace net
