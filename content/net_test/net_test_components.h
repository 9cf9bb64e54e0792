// The network test scene `net_test`: what `veltro versus` runs until the
// networked battle exists, and what the multi-process tests play. The server
// counts up a synchronised counter, sends a remote call every second, spawns
// an object that moves for a while, and breaks a scene crate; each player
// object greets the server once with a command.
#pragma once

#include <string>

#include "platform/core/type_builder.h"
#include "platform/net/network_behaviour.h"

namespace net_test {

// The synchronised counter (and the greetings players sent), with the pings it received.
class NetTestCounter : public net::NetworkBehaviour {
 public:
  static constexpr std::uint32_t kRpcRpcPing = 0x4E540001;

  float countInterval = 0.5f;
  int limit = 5;
  int pings = 3;
  // synchronised: count (bit 1, hooked), greetings (bit 2)
  int count = 0;
  int greetings = 0;
  // what this machine saw
  int hookRuns = 0;
  int pingsReceived = 0;
  std::string lastPing;
  bool clientStarted = false;

  static void Reflect(engine::TypeBuilder<NetTestCounter>& t) {
    t.field("countInterval", &NetTestCounter::countInterval)
        .field("limit", &NetTestCounter::limit)
        .field("pings", &NetTestCounter::pings)
        .field("count", &NetTestCounter::count)
        .field("greetings", &NetTestCounter::greetings)
        .field("hookRuns", &NetTestCounter::hookRuns)
        .field("pingsReceived", &NetTestCounter::pingsReceived)
        .field("lastPing", &NetTestCounter::lastPing)
        .field("clientStarted", &NetTestCounter::clientStarted);
  }
  static void RegisterNetwork();

  void OnStartServer() override;
  void OnStartClient() override { clientStarted = true; }
  void Networkcount(int v);
  void Networkgreetings(int v) { SetSyncVar(greetings, v, 2u); }
  void Hook_Count(int v);
  void RpcPing(int n, const std::string& text);
  void UserCode_RpcPing(int n, std::string text);

  bool OnSerialize(net::NetWriter& w, bool initialState) override;
  void OnDeserialize(net::NetReader& r, bool initialState) override;

 private:
  engine::Routine Run();
};

// On the placeholder player object: its owner greets the server once.
class NetTestPlayer : public net::NetworkBehaviour {
 public:
  static constexpr std::uint32_t kCmdCmdGreet = 0x4E540002;
  bool greeted = false;

  static void Reflect(engine::TypeBuilder<NetTestPlayer>& t) { t.field("greeted", &NetTestPlayer::greeted); }
  static void RegisterNetwork();

  void Start() override;
  void CmdGreet(int times);
  void UserCode_CmdGreet(int times);
};

// Spawns the mover on the server and breaks the crate after a second.
class NetTestSpawner : public net::NetworkBehaviour {
 public:
  engine::TemplateRef mover;
  engine::Ref<engine::GameObject> crate;
  float breakAfter = 1;

  static void Reflect(engine::TypeBuilder<NetTestSpawner>& t) {
    t.field("mover", &NetTestSpawner::mover).field("crate", &NetTestSpawner::crate).field("breakAfter", &NetTestSpawner::breakAfter);
  }
  void OnStartServer() override;

 private:
  engine::Routine Run();
};

// A spawned object the server moves round a circle, then stops.
class NetTestMover : public net::NetworkBehaviour {
 public:
  float radius = 5;
  float degreesPerSecond = 90;
  float moveSeconds = 3;

  static void Reflect(engine::TypeBuilder<NetTestMover>& t) {
    t.field("radius", &NetTestMover::radius)
        .field("degreesPerSecond", &NetTestMover::degreesPerSecond)
        .field("moveSeconds", &NetTestMover::moveSeconds);
  }
  void OnStartServer() override { startTime_ = -1; }
  void Update() override;
  // Where the server has the mover at this server time.
  engine::Vector3 PoseAt(double serverTime) const;

 private:
  double startTime_ = -1;
};

void RegisterComponents();

}  // namespace net_test
