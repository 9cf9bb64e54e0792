// LAN discovery beside ENet (which has none): a host answers a UDP broadcast
// query on kDiscoveryPort with its game port, players and free slots;
// `veltro versus --find` sends the query and lists the answers.
#pragma once

#include <functional>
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

// Broadcasts a query (and asks this machine too) and collects answers for that long.
std::vector<FoundHost> FindHosts(double seconds, int discoveryPort = kDiscoveryPort);

// The datagrams, for tests: "VELTRO? 1" and "VELTRO! 1 PORT PLAYERS FREE".
std::string DiscoveryQuery();
std::string DiscoveryAnswer(const HostAnnouncement& a);
bool ParseDiscoveryAnswer(const std::string& text, HostAnnouncement& out);

}  // namespace net
