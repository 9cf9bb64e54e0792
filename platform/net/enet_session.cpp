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
  game.port = transport->port();
  net.StartHost(std::move(transport), dedicated);
  game.discovery = net.AnswerDiscovery(game.port);
  return game;
}

bool JoinOverEnet(NetSystem& net, const std::string& host, int port, const NetConditions& conditions,
                  std::string& error) {
  auto transport = EnetTransport::Connect(host, port, error);
  if (!transport) return false;
  transport->SetConditions(conditions);
  net.StartClient(std::move(transport));
  return true;
}

}  // namespace net
