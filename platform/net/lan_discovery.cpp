/*
 * Lets game hosts be found on the local network through short text datagrams over UDP. LanAnswerer
 * listens on the discovery port and replies to each exact query with its current announcement.
 * LanFinder sends the queries, and its Poll turns the replies into a list of hosts with the time
 * each was last heard. FindHosts runs Open, Ask and Poll in that order as one blocking search.
 * Until Open has succeeded, Ask and both Poll methods do nothing.
 */
#include "platform/net/lan_discovery.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <utility>

namespace net {
namespace {

// Sent in both query and answer. The answerer compares the whole query text, so sides with
// different versions ignore each other.
constexpr int kDiscoveryVersion = 1;

int OpenSocket(int port) {
  if (enet_initialize() != 0) return -1;
  ENetSocket s = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  if (s == ENET_SOCKET_NULL) return -1;
  // Address reuse has to be set before the bind for several hosts on one machine to share the
  // port. Non-blocking mode lets the loops that drain the socket end once nothing is waiting.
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

// Writes out only after the whole text has passed, so a refused answer leaves the caller's value
// alone. "VELTRO! 1 7777 2 6" gives port 7777, 2 players and 6 free slots; port 70000 or an extra
// word at the end is refused.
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

LanFinder::~LanFinder() {
  if (socket_ >= 0) enet_socket_destroy(socket_);
}

bool LanFinder::Open(int discoveryPort) {
  discoveryPort_ = discoveryPort;
  // Port 0 takes any free port, so a finder does not compete with a host for the discovery port;
  // answers reach it because the answerer replies to the sender's address. Opening again keeps the
  // socket and changes only the port asked.
  if (socket_ < 0) socket_ = OpenSocket(0);
  return socket_ >= 0;
}

void LanFinder::Ask() {
  if (socket_ < 0) return;
  ENetAddress broadcast{};
  broadcast.host = ENET_HOST_BROADCAST;
  broadcast.port = static_cast<enet_uint16>(discoveryPort_);
  ENetAddress local{};
  enet_address_set_host(&local, "127.0.0.1");
  local.port = static_cast<enet_uint16>(discoveryPort_);
  SendText(socket_, broadcast, DiscoveryQuery());
  SendText(socket_, local, DiscoveryQuery());
}

void LanFinder::Poll(int waitMs) {
  if (socket_ < 0) return;
  enet_uint32 wait = ENET_SOCKET_WAIT_RECEIVE;
  // A negative wait would turn into a huge unsigned one, hence the clamp. On a timeout the call
  // succeeds with the receive flag cleared, which the next check catches.
  if (enet_socket_wait(socket_, &wait, static_cast<enet_uint32>(std::max(waitMs, 0))) != 0) return;
  if (!(wait & ENET_SOCKET_WAIT_RECEIVE)) return;
  ENetAddress from{};
  std::string text;
  HostAnnouncement a;
  while (Receive(socket_, from, text) > 0) {
    if (!ParseDiscoveryAnswer(text, a)) continue;
    char ip[64] = "?";
    enet_address_get_host_ip(&from, ip, sizeof ip);
    const FoundHost host{ip, a.port, a.players, a.freeSlots};
    // Address and game port together identify a host, so a repeated answer refreshes its counts
    // and time instead of adding a second entry.
    auto it = std::find_if(seen_.begin(), seen_.end(),
                           [&](const Seen& s) { return s.host.address == host.address && s.host.port == host.port; });
    if (it == seen_.end()) seen_.push_back({host, Clock::now()});
    else *it = {host, Clock::now()};
  }
  // Hosts gone this long are forgotten, so a finder left open for hours stays small.
  std::erase_if(seen_, [now = Clock::now()](const Seen& s) { return now - s.at > std::chrono::minutes(1); });
}

std::vector<FoundHost> LanFinder::hosts(Clock::duration maxAge) const {
  std::vector<FoundHost> out;
  const auto now = Clock::now();
  for (const Seen& s : seen_)
    if (now - s.at <= maxAge) out.push_back(s.host);
  const auto key = [](const FoundHost& h) {
    in_addr a{};
    inet_pton(AF_INET, h.address.c_str(), &a);
    return std::pair{ntohl(a.s_addr), h.port};
  };
  std::sort(out.begin(), out.end(), [&](const FoundHost& a, const FoundHost& b) { return key(a) < key(b); });
  return out;
}

std::vector<std::string> LocalAddresses() {
  std::vector<std::string> found, loopback;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) == 0) {
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
      if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
      char ip[INET_ADDRSTRLEN] = "";
      const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
      if (!inet_ntop(AF_INET, &in->sin_addr, ip, sizeof ip)) continue;
      // Loopback addresses are gathered apart so that they can be appended last, and an address
      // already in its list is not added twice.
      auto& into = (i->ifa_flags & IFF_LOOPBACK) ? loopback : found;
      if (std::find(into.begin(), into.end(), ip) == into.end()) into.push_back(ip);
    }
    freeifaddrs(list);
  }
  // Keeps the result from being empty, even when the interfaces cannot be read.
  if (loopback.empty()) loopback.push_back("127.0.0.1");
  found.insert(found.end(), loopback.begin(), loopback.end());
  return found;
}

std::vector<FoundHost> FindHosts(double seconds, int discoveryPort) {
  LanFinder finder;
  if (!finder.Open(discoveryPort)) return {};
  finder.Ask();
  using clock = LanFinder::Clock;
  const auto until = clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
  while (clock::now() < until) {
    // Less than a millisecond left rounds down to 0, which would make the loop spin without
    // waiting; the minimum of 1 lets it sleep instead.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - clock::now()).count();
    finder.Poll(static_cast<int>(std::max<long long>(left, 1)));
  }
  return finder.hosts();
}

}  // namespace net
