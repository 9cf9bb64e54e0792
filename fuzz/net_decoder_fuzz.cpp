// Fuzz target: everything a host decodes from the wire. One long-lived host
// (fuzz/net_fuzz_world.h over the loopback) takes each input as datagrams from
// one remote connection, which has passed the handshake and owns a tank; the
// frame that follows runs what they asked for. What a client decodes from its
// host is net_client_decoder_fuzz.cpp.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/net_fuzz_world.h"

namespace {

struct Host : fuzzing::World {
  net::LoopbackTransport* transport = nullptr;
  std::shared_ptr<net::LoopbackTransport::Remote> peer;

  Host() {
    engine->LoadSceneNow("fuzz");
    auto t = std::make_unique<net::LoopbackTransport>();
    transport = t.get();
    net->StartHost(std::move(t));
    Frame();
  }

  // A connection that has passed the handshake, is ready and owns its tank.
  void EnsurePeer() {
    if (peer && peer->open && net->playerObject(static_cast<int>(peer->id))) return;
    peer = transport->AddPeer();
    Frame();
    net::NetWriter hello = net::BeginMessage(net::MsgType::Hello);
    hello.WritePackedUInt32(net::kProtocolVersion);
    hello.WritePackedUInt32(1);
    hello.WriteString("Fuzz_Tank");
    net::FinishMessage(hello);
    peer->Send(net::kReliableChannel, hello.bytes());
    net::NetWriter ready = net::BeginMessage(net::MsgType::Ready);
    net::FinishMessage(ready);
    peer->Send(net::kReliableChannel, ready.bytes());
    Frame();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Host host;
  host.EnsurePeer();
  host.Feed(*host.peer, data, size);
  return 0;
}
