#include "platform/net/lan_discovery.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>

namespace net {
namespace {

constexpr int kDiscoveryVersion = 1;

int OpenSocket(int port) {
  if (enet_initialize() != 0) return -1;
  ENetSocket s = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  if (s == ENET_SOCKET_NULL) return -1;
  enet_socket_set_option(s, ENET_SOCKOPT_REUSEADDR, 1);
  enet_socket_set_option(s, ENET_SOCKOPT_BROADCAST, 1);
  enet_socket_set_option(s, ENET_SOCKOPT_NONBLOCK, 1);
  ENetAddress a{};
  a.host = ENET_HOST_ANY;
  a.port = static_cast<enet_uint16>(port);
  if (enet_socket_bind(s, &a) != 0) {
    enet_socket_destroy(s);
    return -1;
  }
  return s;
}

int Receive(int socket, ENetAddress& from, std::string& text) {
  char buf[256];
  ENetBuffer b{buf, sizeof buf};
  const int n = enet_socket_receive(socket, &from, &b, 1);
  if (n > 0) text.assign(buf, static_cast<std::size_t>(n));
  return n;
}

void SendText(int socket, const ENetAddress& to, const std::string& text) {
  ENetBuffer b{const_cast<char*>(text.data()), text.size()};
  enet_socket_send(socket, &to, &b, 1);
}

}  // namespace

std::string DiscoveryQuery() { return "VELTRO? " + std::to_string(kDiscoveryVersion); }

std::string DiscoveryAnswer(const HostAnnouncement& a) {
  return "VELTRO! " + std::to_string(kDiscoveryVersion) + " " + std::to_string(a.port) + " " +
         std::to_string(a.players) + " " + std::to_string(a.freeSlots);
}

bool ParseDiscoveryAnswer(const std::string& text, HostAnnouncement& out) {
  std::istringstream in(text);
  std::string tag;
  int version = 0;
  HostAnnouncement a;
  if (!(in >> tag >> version >> a.port >> a.players >> a.freeSlots) || tag != "VELTRO!" ||
      version != kDiscoveryVersion || a.port <= 0 || a.port > 65535 || a.players < 0 || a.freeSlots < 0)
    return false;
  std::string rest;
  if (in >> rest) return false;
  out = a;
  return true;
}

LanAnswerer::~LanAnswerer() {
  if (socket_ >= 0) enet_socket_destroy(socket_);
}

bool LanAnswerer::Open(int discoveryPort) {
  socket_ = OpenSocket(discoveryPort);
  return socket_ >= 0;
}

void LanAnswerer::Poll(const HostAnnouncement& now) {
  if (socket_ < 0) return;
  ENetAddress from{};
  std::string text;
  while (Receive(socket_, from, text) > 0)
    if (text == DiscoveryQuery()) SendText(socket_, from, DiscoveryAnswer(now));
}

std::vector<FoundHost> FindHosts(double seconds, int discoveryPort) {
  std::vector<FoundHost> found;
  const int s = OpenSocket(0);
  if (s < 0) return found;
  ENetAddress broadcast{};
  broadcast.host = ENET_HOST_BROADCAST;
  broadcast.port = static_cast<enet_uint16>(discoveryPort);
  ENetAddress local{};
  enet_address_set_host(&local, "127.0.0.1");
  local.port = static_cast<enet_uint16>(discoveryPort);
  SendText(s, broadcast, DiscoveryQuery());
  SendText(s, local, DiscoveryQuery());
  using clock = std::chrono::steady_clock;
  const auto until = clock::now() + std::chrono::duration<double>(seconds);
  while (clock::now() < until) {
    enet_uint32 wait = ENET_SOCKET_WAIT_RECEIVE;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - clock::now()).count();
    if (enet_socket_wait(s, &wait, static_cast<enet_uint32>(std::max<long long>(left, 1))) != 0) break;
    if (!(wait & ENET_SOCKET_WAIT_RECEIVE)) continue;
    ENetAddress from{};
    std::string text;
    HostAnnouncement a;
    while (Receive(s, from, text) > 0) {
      if (!ParseDiscoveryAnswer(text, a)) continue;
      char ip[64] = "?";
      enet_address_get_host_ip(&from, ip, sizeof ip);
      bool seen = false;
      for (const auto& h : found) seen = seen || (h.address == ip && h.port == a.port);
      if (!seen) found.push_back({ip, a.port, a.players, a.freeSlots});
    }
  }
  enet_socket_destroy(s);
  return found;
}

}  // namespace net
