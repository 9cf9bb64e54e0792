/*
 * Opens an ENet transport, applies the network conditions to it, then hands it over to the
 * NetSystem as host or client. If the transport cannot be opened, the NetSystem is left untouched.
 */
#include "platform/net/enet_session.h"

#include "platform/net/enet_transport.h"
#include "platform/net/net_system.h"

namespace net {

std::optional<HostedGame> HostOverEnet(NetSystem& net, int port, bool dedicated, const NetConditions& conditions,
                                       std::string& error) {
  auto transport = EnetTransport::Listen(port, kMaxPeers, error);
  if (!transport) return std::nullopt;
  transport->SetConditions(conditions);
  HostedGame game;
  // Read before the transport is moved away. Discovery must announce the port really bound, which
  // differs from the argument when that is 0.
  game.port = transport->port();
  net.StartHost(std::move(transport), dedicated);
  game.discovery = net.AnswerDiscovery(game.port);
  return game;
}

namespace {

// A null transport means Connect failed and has already filled in the caller's error.
bool StartJoining(NetSystem& net, std::unique_ptr<EnetTransport> transport, const NetConditions& conditions) {
  if (!transport) return false;
  transport->SetConditions(conditions);
  net.StartClient(std::move(transport));
  return true;
}

}  // namespace

bool JoinOverEnet(NetSystem& net, const std::string& host, int port, const NetConditions& conditions,
                  std::string& error) {
  return StartJoining(net, EnetTransport::Connect(host, port, error), conditions);
}

bool JoinOverEnet(NetSystem& net, std::uint32_t ipv4, int port, const NetConditions& conditions, std::string& error) {
  return StartJoining(net, EnetTransport::Connect(ipv4, port, error), conditions);
}

}  // namespace net
