// Fuzz target: everything a client decodes from its host. One client
// (fuzz/net_fuzz_world.h over the loopback) that the host has welcomed takes
// each input as datagrams from the host; the frame that follows runs what they
// asked for: spawns with their initial state, updates, remote calls, owners,
// poses. A client that lost its host, or holds many spawned objects, starts again.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/net_fuzz_world.h"

namespace {

// Objects the host's spawns leave behind are cleared now and then, so a long run stays small.
constexpr std::size_t kMostObjects = 64;

struct Client : fuzzing::World {
  std::shared_ptr<net::LoopbackTransport::Remote> host;

  // Welcomed by the host into the scene "fuzz", with nothing spawned yet.
  void EnsureWelcomed() {
    if (host && host->open && net->clientActive() && !net->hostLost() &&
        engine::FindObjectsOfType<net::NetworkIdentity>(true).size() <= kMostObjects)
      return;
    net->Stop();
    auto t = std::make_unique<net::LoopbackTransport>();
    host = t->AddPeer();
    net->StartClient(std::move(t));
    engine->LoadSceneNow("fuzz");
    Frame();
    net::NetWriter welcome = net::BeginMessage(net::MsgType::Welcome);
    welcome.WritePackedUInt32(1);
    welcome.WriteString("fuzz");
    welcome.WriteFloat(0);
    net::FinishMessage(welcome);
    host->Send(net::kReliableChannel, welcome.bytes());
    Frame();
    host->received.clear();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Client client;
  client.EnsureWelcomed();
  client.Feed(*client.host, data, size);
  return 0;
}
