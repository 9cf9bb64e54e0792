// Fuzz target: everything a host decodes from the wire. One long-lived host
// (engine, NetSystem over the loopback, a small scene) takes each input as
// datagrams from one remote connection, which has passed the handshake and
// owns a tank; the frame that follows runs what they asked for.
//
// Input: chunks of [channel byte][16-bit length][that many bytes]; what is
// left at the end is one more datagram on channel 0.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/net/loopback_transport.h"
#include "platform/net/net_system.h"
#include "platform/net/network_behaviour.h"
#include "platform/net/network_manager.h"
#include "platform/net/network_transform.h"

namespace {

// A networked class with a command of every argument type and a remote call.
class FuzzTank : public net::NetworkBehaviour {
 public:
  static constexpr std::uint32_t kCmdCmdAll = 0x00098E75;
  static constexpr std::uint32_t kCmdCmdNone = 0x5864DC10;
  static constexpr std::uint32_t kRpcRpcFire = 0x9F31A9B1;
  float sum = 0;
  int calls = 0;
  int hp = 0;
  static void Reflect(engine::TypeBuilder<FuzzTank>&) {}
  void UserCode_CmdAll(engine::Vector3 p, engine::Quaternion q, engine::Color c, std::string s, bool b, float f, int i) {
    sum += p.x + q.w + c.a + f + float(i) + float(s.size()) + (b ? 1.0f : 0.0f);
    SetSyncVar(hp, i, 1u);
    CallRpc(kRpcRpcFire, "RpcFire_Linkage", &FuzzTank::UserCode_RpcFire);
  }
  void UserCode_CmdNone() { ++calls; }
  void UserCode_RpcFire() { ++calls; }
  bool OnSerialize(net::NetWriter& w, bool initial) override {
    if (!initial) w.WritePackedUInt32(syncVarDirtyBits());
    w.WritePackedInt32(hp);
    return true;
  }
};

struct Host {
  std::unique_ptr<engine::Engine> engine;
  net::NetSystem* net = nullptr;
  net::LoopbackTransport* transport = nullptr;
  std::shared_ptr<net::LoopbackTransport::Remote> peer;

  Host() {
    engine::Log::SetEcho(false);
    engine::RegisterComponent<FuzzTank>("Fuzz_Tank");
    net::RegisterNetComponents();
    net::RegisterCommand("Fuzz_Tank", FuzzTank::kCmdCmdAll, "CmdAll", &FuzzTank::UserCode_CmdAll);
    net::RegisterCommand("Fuzz_Tank", FuzzTank::kCmdCmdNone, "CmdNone", &FuzzTank::UserCode_CmdNone);
    net::RegisterRpc("Fuzz_Tank", FuzzTank::kRpcRpcFire, "RpcFire_Linkage", &FuzzTank::UserCode_RpcFire);
    net::NetRegistry::Get().RegisterClass("Fuzz_Tank");
    engine = std::make_unique<engine::Engine>();
    net = engine->AddSystem(std::make_unique<net::NetSystem>());
    net->syncInterval = 0;

    auto tank = std::make_shared<engine::Template>();
    tank->name = "Fuzz_Tank";
    tank->root = std::move(engine->BuildDormant([] {
      auto* t = engine::GameObject::Create("Tank");
      t->AddComponent<net::NetworkIdentity>();
      t->AddComponent<FuzzTank>();
      t->AddComponent<net::NetworkTransform>()->clientAuthority = true;
    }).front());
    engine->RegisterTemplate(tank);
    engine->RegisterScene("fuzz", [tank] {
      auto* m = engine::GameObject::Create("Net")->AddComponent<net::NetworkManager>();
      m->playerPrefab.target = tank;
      auto* scene = engine::GameObject::Create("Controller");
      scene->AddComponent<net::NetworkIdentity>()->sceneId = 1;
      scene->AddComponent<FuzzTank>();
    });
    engine->LoadSceneNow("fuzz");
    auto t = std::make_unique<net::LoopbackTransport>();
    transport = t.get();
    net->StartHost(std::move(t));
    engine->Frame(1.0 / 60);
  }

  // A connection that has passed the handshake, is ready and owns its tank.
  void EnsurePeer() {
    if (peer && peer->open && net->playerObject(static_cast<int>(peer->id))) return;
    peer = transport->AddPeer();
    engine->Frame(1.0 / 60);
    net::NetWriter hello = net::BeginMessage(net::MsgType::Hello);
    hello.WritePackedUInt32(net::kProtocolVersion);
    hello.WritePackedUInt32(1);
    hello.WriteString("Fuzz_Tank");
    net::FinishMessage(hello);
    peer->Send(net::kReliableChannel, hello.bytes());
    net::NetWriter ready = net::BeginMessage(net::MsgType::Ready);
    net::FinishMessage(ready);
    peer->Send(net::kReliableChannel, ready.bytes());
    engine->Frame(1.0 / 60);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Host host;
  host.EnsurePeer();
  std::size_t i = 0;
  while (i + 3 <= size) {
    const std::uint8_t channel = data[i] & 1;
    const std::size_t length = data[i + 1] | (data[i + 2] << 8);
    i += 3;
    const std::size_t n = std::min(length, size - i);
    host.peer->Send(channel, std::vector<std::uint8_t>(data + i, data + i + n));
    i += n;
  }
  if (i < size) host.peer->Send(net::kReliableChannel, std::vector<std::uint8_t>(data + i, data + size));
  host.engine->Frame(1.0 / 60);
  host.peer->received.clear();
  engine::Log::Clear();
  return 0;
}
