// The ENet transport over 127.0.0.1: a host drops a peer that stops answering, soon, also when it
// falls silent just after connecting (when ENet's own round-trip estimate is still at its default
// and ENet alone took up to 6 s to give up on it), and keeps a peer that answers but never sends.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/enet_transport.h"

namespace net {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

TEST(EnetTransport, APeerFallenSilentIsDroppedWithinThreeAndAHalfSecondsAndOneThatAnswersStays) {
  std::string error;
  auto host = EnetTransport::Listen(0, 4, error);
  ASSERT_TRUE(host) << error;
  auto silent = EnetTransport::Connect("127.0.0.1", host->port(), error);
  ASSERT_TRUE(silent) << error;
  auto answering = EnetTransport::Connect("127.0.0.1", host->port(), error);
  ASSERT_TRUE(answering) << error;

  // Frames of about 16 ms: the host and the answering peer serve their sockets every frame.
  const auto frame = [&](EnetTransport& peer, bool& connected) {
    TransportEvent e;
    while (peer.Poll(e))
      if (e.kind == TransportEvent::Kind::Connected) connected = true;
  };
  bool silentUp = false, answeringUp = false;
  std::vector<PeerId> hostPeers;
  int dropped = 0;
  PeerId droppedPeer = 0;
  const auto hostFrame = [&] {
    TransportEvent e;
    while (host->Poll(e)) {
      if (e.kind == TransportEvent::Kind::Connected) hostPeers.push_back(e.peer);
      if (e.kind == TransportEvent::Kind::Disconnected) ++dropped, droppedPeer = e.peer;
    }
  };
  const auto start = Clock::now();
  while ((!silentUp || hostPeers.size() < 2) && SecondsSince(start) < 5) {
    hostFrame();
    if (!silentUp) frame(*silent, silentUp);
    frame(*answering, answeringUp);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  ASSERT_TRUE(silentUp && answeringUp && hostPeers.size() == 2) << "connected in 5 s";
  // One falls silent as soon as it is connected, as a process killed then: its socket answers nothing.
  PeerId silentPeer = 0;
  for (PeerId peer : hostPeers)
    if (host->Address(peer).ends_with(":" + std::to_string(silent->port()))) silentPeer = peer;
  ASSERT_NE(silentPeer, 0) << host->Address(hostPeers[0]) << " " << host->Address(hostPeers[1]);

  const auto quiet = Clock::now();
  double droppedAfter = -1;
  while (SecondsSince(quiet) < 5) {
    hostFrame();
    frame(*answering, answeringUp);
    if (dropped && droppedAfter < 0) droppedAfter = SecondsSince(quiet);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  ASSERT_EQ(dropped, 1) << "only the silent peer goes";
  EXPECT_EQ(droppedPeer, silentPeer);
  EXPECT_LT(droppedAfter, 3.5 + 0.25) << "a frame or so past the time-out";
}

}  // namespace
}  // namespace net
