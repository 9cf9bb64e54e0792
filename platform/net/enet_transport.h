// EnetTransport: the layer's transport between processes and machines, on
// ENet. Channel 0 carries reliable ordered packets, channel 1 unreliable
// sequenced ones. A peer that stops answering is dropped within 3.5 s.
#pragma once

#include <map>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "platform/net/net_conditions.h"
#include "platform/net/net_transport.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace net {

class EnetTransport : public NetTransport {
 public:
  ~EnetTransport() override;

  // A server on this port (0: any free port); error says why not.
  static std::unique_ptr<EnetTransport> Listen(int port, int maxPeers, std::string& error);
  // A client connecting to host:port; the Connected event comes later. The name is looked up
  // here, on the calling thread (net::HostLookup does it beside the frames).
  static std::unique_ptr<EnetTransport> Connect(const std::string& host, int port, std::string& error);
  // The same to an address already looked up (IPv4, network byte order).
  static std::unique_ptr<EnetTransport> Connect(std::uint32_t ipv4, int port, std::string& error);

  // The port this transport is bound to.
  int port() const;
  // Delays, jitters and drops the datagrams this transport receives.
  void SetConditions(const NetConditions& conditions, unsigned seed = 1);

  bool Poll(TransportEvent& event, int waitMs = 0) override;
  void Send(PeerId peer, std::uint8_t channel, const std::vector<std::uint8_t>& data, bool reliable) override;
  void Flush() override;
  void Disconnect(PeerId peer) override;
  float RoundTripMs(PeerId peer) const override;
  std::string Address(PeerId peer) const override;
  WireTotals wireTotals() const override;

 private:
  struct Delayed {
    double due;
    std::uint32_t host;
    std::uint16_t port;
    std::vector<std::uint8_t> data;
    bool operator>(const Delayed& o) const { return due > o.due; }
  };

  EnetTransport() = default;
  static int Intercept(_ENetHost* host, _ENetEvent* event);
  int OnDatagram();
  void ReleaseDue();
  _ENetPeer* FindPeer(PeerId peer) const;
  // A connected peer that has answered nothing for a while goes, as its disconnection.
  bool DropSilentPeer(TransportEvent& event);

  _ENetHost* host_ = nullptr;
  std::map<PeerId, _ENetPeer*> peers_;
  std::map<PeerId, std::uint32_t> heardAt_;  // ENet's clock when the peer last sent or answered
  PeerId nextPeer_ = 1;

  NetConditions conditions_;
  std::mt19937 random_;
  std::priority_queue<Delayed, std::vector<Delayed>, std::greater<>> delayed_;
  int tickSocket_ = -1;
  std::uint16_t tickPort_ = 0;
  std::size_t ticksInFlight_ = 0;
  std::vector<std::uint8_t> injected_;
};

}  // namespace net
