// Starts the NetSystem over ENet the two ways a player does: hosting on a port and
// answering LAN discovery, or joining a host by address. Used by `veltro versus` and the menu.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/net_conditions.h"

namespace net {

class NetSystem;

// Connections a host takes before ENet turns more away.
inline constexpr int kMaxPeers = 32;

struct HostedGame {
  int port = 0;            // the port bound (the one asked for, or any free one for 0)
  bool discovery = false;  // false when the discovery port cannot be opened
};

// None with the reason in error ("port P is in use or cannot be opened").
std::optional<HostedGame> HostOverEnet(NetSystem& net, int port, bool dedicated, const NetConditions& conditions,
                                       std::string& error);
// Starts connecting; the Welcome (NetSystem::welcomed) or the loss of the host comes later.
// A host name is looked up first, on this thread.
bool JoinOverEnet(NetSystem& net, const std::string& host, int port, const NetConditions& conditions,
                  std::string& error);
// The same to an address already looked up (net::HostLookup, IPv4 in network byte order).
bool JoinOverEnet(NetSystem& net, std::uint32_t ipv4, int port, const NetConditions& conditions, std::string& error);

}  // namespace net
