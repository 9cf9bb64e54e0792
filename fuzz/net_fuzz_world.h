// The small networked world both net decoder fuzz targets run (net_decoder_fuzz.cpp, the
// host's side; net_client_decoder_fuzz.cpp, the client's): an engine with a NetSystem, the
// scene "fuzz" with a networked tank class of every argument type, and how an input becomes
// datagrams: chunks of [channel byte][16-bit length][that many bytes]; what is left at the end
// is one more datagram on channel 0.
#pragma once

#include <algorithm>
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
#include "platform/net/network_identity.h"
#include "platform/net/network_manager.h"
#include "platform/net/network_transform.h"

namespace fuzzing {

// A networked class with a command of every argument type, a remote call and a synchronised number.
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
  void OnDeserialize(net::NetReader& r, bool initial) override {
    std::uint32_t mask = 1;
    if (!initial && !r.ReadPackedUInt32(mask)) return;
    if (mask & 1u) r.ReadPackedInt32(hp);
  }
};

struct World {
  std::unique_ptr<engine::Engine> engine;
  net::NetSystem* net = nullptr;

  World() {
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
      m->spawnPrefabs.push_back(engine::TemplateRef{tank});
      auto* scene = engine::GameObject::Create("Controller");
      scene->AddComponent<net::NetworkIdentity>()->sceneId = 1;
      scene->AddComponent<FuzzTank>();
    });
  }

  void Frame() { engine->Frame(1.0 / 60); }

  // The input as datagrams from the far end, then the frame that acts on them.
  void Feed(net::LoopbackTransport::Remote& from, const std::uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    while (i + 3 <= size) {
      const std::uint8_t channel = data[i] & 1;
      const std::size_t length = data[i + 1] | (data[i + 2] << 8);
      i += 3;
      const std::size_t n = std::min(length, size - i);
      from.Send(channel, std::vector<std::uint8_t>(data + i, data + i + n));
      i += n;
    }
    if (i < size) from.Send(net::kReliableChannel, std::vector<std::uint8_t>(data + i, data + size));
    Frame();
    from.received.clear();
    engine::Log::Clear();
  }
};

}  // namespace fuzzing
