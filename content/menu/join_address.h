// What a player types to join a host: "HOST" or "HOST:PORT", HOST a dotted IPv4
// address or a host name. Read by the menu's join screen before it connects.
#pragma once

#include <optional>
#include <string>

namespace menu {

inline constexpr int kDefaultGamePort = 7777;

struct JoinAddress {
  std::string host;
  int port = kDefaultGamePort;
};

// None with a message for the player in error.
std::optional<JoinAddress> ParseJoinAddress(const std::string& text, std::string& error);

}  // namespace menu
