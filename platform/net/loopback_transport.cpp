/*
 * Carries events between a test and the network layer through queues in memory. AddPeer queues a
 * Connected event, the Remote's Send and Close queue what follows, and Poll hands events out one
 * at a time. In the other direction, the layer's Send appends straight to the remote's received
 * list.
 */
#include "platform/net/loopback_transport.h"

namespace net {

void LoopbackTransport::Remote::Send(std::uint8_t channel, std::vector<std::uint8_t> data) {
  if (open) inbound.push_back({TransportEvent::Kind::Received, id, channel, std::move(data)});
}

void LoopbackTransport::Remote::Close() {
  if (!open) return;
  open = false;
  inbound.push_back({TransportEvent::Kind::Disconnected, id, 0, {}});
}

std::shared_ptr<LoopbackTransport::Remote> LoopbackTransport::AddPeer() {
  auto r = std::make_shared<Remote>();
  r->id = next_++;
  r->inbound.push_back({TransportEvent::Kind::Connected, r->id, 0, {}});
  remotes_.push_back(r);
  return r;
}

bool LoopbackTransport::Poll(TransportEvent& event, int) {
  // Each poll starts again at the oldest connection, so its waiting events are drained before
  // those of later ones.
  for (auto it = remotes_.begin(); it != remotes_.end(); ++it) {
    auto& r = *it;
    if (r->inbound.empty()) continue;
    event = std::move(r->inbound.front());
    r->inbound.pop_front();
    // A closed connection is forgotten once the layer has heard it close.
    if (!r->open && r->inbound.empty()) remotes_.erase(it);
    return true;
  }
  return false;
}

void LoopbackTransport::Send(PeerId peer, std::uint8_t channel, const std::vector<std::uint8_t>& data, bool) {
  for (auto& r : remotes_)
    if (r->id == peer && r->open) r->received.emplace_back(channel, data);
}

void LoopbackTransport::Disconnect(PeerId peer) {
  for (auto& r : remotes_)
    if (r->id == peer) r->Close();
}

}  // namespace net
