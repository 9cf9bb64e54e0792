#include "platform/net/enet_transport.h"

#include <enet/enet.h>
#include <enet/time.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <cstdlib>

#include "platform/net/host_lookup.h"
#include "platform/net/net_message.h"

namespace net {
namespace {

// Dropped when an unanswered reliable packet is this old (ENet pings every 0.5 s):
// a killed client is gone within 3.5 s, with room to spare on a loaded machine.
constexpr enet_uint32 kTimeoutMinimumMs = 1500;
constexpr enet_uint32 kTimeoutMaximumMs = 3000;
// ENet looks at that age only when it would resend, at gaps that double from its estimate of the
// round trip; early in a connection the estimate is still near its 500 ms default, and a killed
// peer went unnoticed for up to 6 s. A peer that has answered nothing for this long is dropped here.
constexpr enet_uint32 kSilentPeerMs = kTimeoutMaximumMs + ENET_PEER_PING_INTERVAL;
// UDP and IPv4 headers of each datagram, for counting what goes on the wire.
constexpr std::uint64_t kUdpIpHeaderBytes = 28;
constexpr char kTick[] = "VTCK";

bool Initialise() {
  static bool ok = [] {
    if (enet_initialize() != 0) return false;
    std::atexit(enet_deinitialize);
    return true;
  }();
  return ok;
}

std::map<ENetHost*, EnetTransport*>& Hosts() {
  static std::map<ENetHost*, EnetTransport*> hosts;
  return hosts;
}

double NowMs() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double, std::milli>(clock::now().time_since_epoch()).count();
}

}  // namespace

EnetTransport::~EnetTransport() {
  if (host_) {
    for (auto& [id, peer] : peers_) enet_peer_disconnect_now(peer, 0);
    enet_host_flush(host_);
    Hosts().erase(host_);
    enet_host_destroy(host_);
  }
  if (tickSocket_ >= 0) enet_socket_destroy(tickSocket_);
}

std::unique_ptr<EnetTransport> EnetTransport::Listen(int port, int maxPeers, std::string& error) {
  if (!Initialise()) return error = "the network library could not start", nullptr;
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = static_cast<enet_uint16>(port);
  std::unique_ptr<EnetTransport> t(new EnetTransport);
  t->host_ = enet_host_create(&address, static_cast<size_t>(maxPeers), kChannelCount, 0, 0);
  if (!t->host_) return error = "port " + std::to_string(port) + " is in use or cannot be opened", nullptr;
  Hosts()[t->host_] = t.get();
  return t;
}

std::unique_ptr<EnetTransport> EnetTransport::Connect(const std::string& hostName, int port, std::string& error) {
  const std::optional<std::uint32_t> ipv4 = ResolveWithSystem(hostName, error);
  return ipv4 ? Connect(*ipv4, port, error) : nullptr;
}

std::unique_ptr<EnetTransport> EnetTransport::Connect(std::uint32_t ipv4, int port, std::string& error) {
  if (!Initialise()) return error = "the network library could not start", nullptr;
  ENetAddress address{};
  address.host = ipv4;
  address.port = static_cast<enet_uint16>(port);
  char hostName[64] = "?";
  enet_address_get_host_ip(&address, hostName, sizeof hostName);
  std::unique_ptr<EnetTransport> t(new EnetTransport);
  t->host_ = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
  if (!t->host_) return error = "no local socket could be opened", nullptr;
  Hosts()[t->host_] = t.get();
  ENetPeer* peer = enet_host_connect(t->host_, &address, kChannelCount, 0);
  if (!peer) return error = std::string("cannot connect to ") + hostName, nullptr;
  enet_peer_timeout(peer, 0, kTimeoutMinimumMs, kTimeoutMaximumMs);
  return t;
}

int EnetTransport::port() const {
  ENetAddress a{};
  if (enet_socket_get_address(host_->socket, &a) != 0) return 0;
  return a.port;
}

void EnetTransport::SetConditions(const NetConditions& conditions, unsigned seed) {
  conditions_ = conditions;
  random_.seed(seed);
  if (!conditions.active()) {
    host_->intercept = nullptr;
    return;
  }
  if (tickSocket_ < 0) {
    // Delayed datagrams are handed back to ENet when a tick from this socket arrives.
    tickSocket_ = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ENetAddress local{};
    enet_address_set_host(&local, "127.0.0.1");
    local.port = 0;
    enet_socket_bind(tickSocket_, &local);
    ENetAddress bound{};
    enet_socket_get_address(tickSocket_, &bound);
    tickPort_ = bound.port;
  }
  host_->intercept = &EnetTransport::Intercept;
}

int EnetTransport::Intercept(ENetHost* host, ENetEvent*) {
  auto it = Hosts().find(host);
  return it == Hosts().end() ? 0 : it->second->OnDatagram();
}

int EnetTransport::OnDatagram() {
  const ENetAddress from = host_->receivedAddress;
  const bool tick = from.port == tickPort_ && host_->receivedDataLength == 4 &&
                    std::memcmp(host_->receivedData, kTick, 4) == 0;
  if (tick) {
    if (ticksInFlight_) --ticksInFlight_;
    if (delayed_.empty() || delayed_.top().due > NowMs()) return 1;
    Delayed d = delayed_.top();
    delayed_.pop();
    injected_ = std::move(d.data);
    host_->receivedData = injected_.data();
    host_->receivedDataLength = injected_.size();
    host_->receivedAddress.host = d.host;
    host_->receivedAddress.port = d.port;
    return 0;  // ENet goes on with the datagram as if it had just come
  }
  if (std::uniform_real_distribution<double>(0, 1)(random_) < conditions_.loss) return 1;
  const double jitter = std::uniform_real_distribution<double>(-conditions_.jitterMs, conditions_.jitterMs)(random_);
  Delayed d{NowMs() + std::max(0.0, conditions_.latencyMs + jitter), from.host, from.port,
            std::vector<std::uint8_t>(host_->receivedData, host_->receivedData + host_->receivedDataLength)};
  delayed_.push(std::move(d));
  return 1;
}

void EnetTransport::ReleaseDue() {
  if (tickSocket_ < 0 || delayed_.empty()) return;
  // One tick per due datagram; each brings one back into ENet's receive loop.
  std::size_t due = 0;
  const double now = NowMs();
  auto copy = delayed_;
  while (!copy.empty() && copy.top().due <= now) ++due, copy.pop();
  ENetAddress self{};
  enet_address_set_host(&self, "127.0.0.1");
  self.port = static_cast<enet_uint16>(port());
  for (; ticksInFlight_ < due; ++ticksInFlight_) {
    ENetBuffer buffer{const_cast<char*>(kTick), 4};
    enet_socket_send(tickSocket_, &self, &buffer, 1);
  }
}

bool EnetTransport::DropSilentPeer(TransportEvent& event) {
  // A live peer acknowledges ENet's pings (its receive time) or sends (what we heard last).
  const enet_uint32 now = enet_time_get();
  for (auto it = peers_.begin(); it != peers_.end(); ++it) {
    ENetPeer* peer = it->second;
    enet_uint32& heard = heardAt_[it->first];
    if (peer->lastReceiveTime && ENET_TIME_GREATER(peer->lastReceiveTime, heard)) heard = peer->lastReceiveTime;
    if (peer->state != ENET_PEER_STATE_CONNECTED || ENET_TIME_DIFFERENCE(now, heard) < kSilentPeerMs) continue;
    event = {TransportEvent::Kind::Disconnected, it->first, 0, {}};
    peer->data = nullptr;
    enet_peer_reset(peer);
    heardAt_.erase(it->first);
    peers_.erase(it);
    return true;
  }
  return false;
}

bool EnetTransport::Poll(TransportEvent& event, int waitMs) {
  ReleaseDue();
  ENetEvent e;
  const int r = enet_host_service(host_, &e, static_cast<enet_uint32>(waitMs));
  // Only once ENet has taken in everything waiting: after a long frame (a scene loading) the
  // answers that came meanwhile are still in the socket, and their peers are not silent.
  if (r <= 0) return DropSilentPeer(event);
  switch (e.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      const PeerId id = nextPeer_++;
      e.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
      enet_peer_timeout(e.peer, 0, kTimeoutMinimumMs, kTimeoutMaximumMs);
      peers_[id] = e.peer;
      heardAt_[id] = host_->serviceTime;
      event = {TransportEvent::Kind::Connected, id, 0, {}};
      return true;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
      const auto id = static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(e.peer->data));
      peers_.erase(id);
      heardAt_.erase(id);
      e.peer->data = nullptr;
      // A connection attempt that failed comes as the disconnection of peer 0.
      event = {TransportEvent::Kind::Disconnected, id, 0, {}};
      return true;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
      const auto id = static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(e.peer->data));
      if (auto heard = heardAt_.find(id); heard != heardAt_.end()) heard->second = host_->serviceTime;
      event.kind = TransportEvent::Kind::Received;
      event.peer = id;
      event.channel = e.channelID;
      event.data.assign(e.packet->data, e.packet->data + e.packet->dataLength);
      enet_packet_destroy(e.packet);
      return id != 0;
    }
    default:
      return false;
  }
}

ENetPeer* EnetTransport::FindPeer(PeerId peer) const {
  auto it = peers_.find(peer);
  return it == peers_.end() ? nullptr : it->second;
}

void EnetTransport::Send(PeerId peer, std::uint8_t channel, const std::vector<std::uint8_t>& data, bool reliable) {
  ENetPeer* p = FindPeer(peer);
  if (!p || data.empty()) return;
  ENetPacket* packet = enet_packet_create(data.data(), data.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (enet_peer_send(p, channel, packet) < 0) enet_packet_destroy(packet);
}

void EnetTransport::Flush() { enet_host_flush(host_); }

void EnetTransport::Disconnect(PeerId peer) {
  if (ENetPeer* p = FindPeer(peer)) enet_peer_disconnect_later(p, 0);
}

float EnetTransport::RoundTripMs(PeerId peer) const {
  ENetPeer* p = FindPeer(peer);
  return p ? static_cast<float>(p->roundTripTime) : 0.0f;
}

std::string EnetTransport::Address(PeerId peer) const {
  ENetPeer* p = FindPeer(peer);
  if (!p) return "?";
  char ip[64] = "?";
  enet_address_get_host_ip(&p->address, ip, sizeof ip);
  return std::string(ip) + ":" + std::to_string(p->address.port);
}

WireTotals EnetTransport::wireTotals() const {
  return {host_->totalSentData + kUdpIpHeaderBytes * host_->totalSentPackets, host_->totalSentPackets,
          host_->totalReceivedData + kUdpIpHeaderBytes * host_->totalReceivedPackets, host_->totalReceivedPackets};
}

}  // namespace net
