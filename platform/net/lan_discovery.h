// LAN discovery beside ENet (which has none): a host answers a UDP broadcast
// query on kDiscoveryPort with its game port, players and free slots;
// `veltro versus --find` and the menu's join screen send the query and list the answers.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace net {

inline constexpr int kDiscoveryPort = 7778;

struct FoundHost {
  std::string address;
  int port = 0;
  int players = 0;
  int freeSlots = 0;
};

struct HostAnnouncement {
  int port = 0;
  int players = 0;
  int freeSlots = 0;
};

// The host's side: a socket on the discovery port, shared with other hosts on the machine.
class LanAnswerer {
 public:
  ~LanAnswerer();
  bool Open(int discoveryPort = kDiscoveryPort);
  // Answers every query waiting on the socket.
  void Poll(const HostAnnouncement& now);

 private:
  int socket_ = -1;
};

// The looking side, without blocking: Ask broadcasts a query (and asks this machine too),
// Poll takes the answers that have come; a host is listed until it has not answered for a while.
class LanFinder {
 public:
  using Clock = std::chrono::steady_clock;
  ~LanFinder();
  bool Open(int discoveryPort = kDiscoveryPort);
  void Ask();
  // Waits up to waitMs for an answer when none is waiting.
  void Poll(int waitMs = 0);
  // By address (numerically) and port, so a list keeps its order between asks; hosts not heard
  // from within maxAge are left out.
  std::vector<FoundHost> hosts(Clock::duration maxAge = Clock::duration::max()) const;

 private:
  struct Seen {
    FoundHost host;
    Clock::time_point at;
  };
  int socket_ = -1;
  int discoveryPort_ = kDiscoveryPort;
  std::vector<Seen> seen_;
};

// This machine's IPv4 addresses on its network interfaces, loopback last (what a host tells players to join).
std::vector<std::string> LocalAddresses();

// Broadcasts a query (and asks this machine too) and collects answers for that long.
std::vector<FoundHost> FindHosts(double seconds, int discoveryPort = kDiscoveryPort);

// The datagrams, for tests: "VELTRO? 1" and "VELTRO! 1 PORT PLAYERS FREE".
std::string DiscoveryQuery();
std::string DiscoveryAnswer(const HostAnnouncement& a);
bool ParseDiscoveryAnswer(const std::string& text, HostAnnouncement& out);

}  // namespace net
