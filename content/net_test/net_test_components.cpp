/*
 * Exercises synchronised variables, remote calls, commands and spawning in one small scene.
 * Routines started on the server drive the counter, the pings, the spawned mover and the crate.
 * Changes to the counter's fields set dirty bits that select what OnSerialize writes, and
 * OnDeserialize applies them on the receiving side. Registration at the end covers the benchmark
 * components as well.
 */
#include "content/net_test/net_test_components.h"

#include "content/net_test/net_bench_components.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/net/net_system.h"

namespace net_test {

void NetTestCounter::RegisterNetwork() {
  net::RegisterRpc("NetTestCounter", kRpcRpcPing, "RpcPing", &NetTestCounter::UserCode_RpcPing);
  net::NetRegistry::Get().RegisterClass("NetTestCounter");
}

void NetTestCounter::OnStartServer() { StartRoutine(Run()); }

engine::Routine NetTestCounter::Run() {
  int sent = 0;
  // Runs until both the count and the pings are finished. With the defaults the count reaches 5 at
  // tick 5, while pings go out at ticks 2, 4 and 6, so the routine ends after about 3 seconds.
  for (int tick = 1; count < limit || sent < pings; ++tick) {
    co_await engine::WaitForSeconds{countInterval};
    if (count < limit) Networkcount(count + 1);
    // a ping every other tick
    if (sent < pings && tick % 2 == 0) {
      ++sent;
      RpcPing(sent, "ping " + std::to_string(sent));
    }
  }
}

void NetTestCounter::Networkcount(int v) {
  SetSyncVarWithHook(count, v, 1u, [this](int x) { Hook_Count(x); });
}

void NetTestCounter::Hook_Count(int v) {
  // Networkcount passes this hook along again, so the pair relies on SetSyncVarWithHook not
  // running the hook for the nested call.
  Networkcount(v);
  ++hookRuns;
}

void NetTestCounter::RpcPing(int n, const std::string& text) {
  CallRpc(kRpcRpcPing, "RpcPing", &NetTestCounter::UserCode_RpcPing, n, text);
}

void NetTestCounter::UserCode_RpcPing(int n, std::string text) {
  ++pingsReceived;
  lastPing = text;
  engine::Log::Info("Received " + text + ".");
}

bool NetTestCounter::OnSerialize(net::NetWriter& w, bool initialState) {
  if (initialState) {
    w.WritePackedInt32(count);
    w.WritePackedInt32(greetings);
    return true;
  }
  // The mask comes first and the values follow in bit order; OnDeserialize must read them in the
  // same order. A mask of 2 is followed by greetings alone, a mask of 3 by count and then
  // greetings.
  const std::uint32_t dirty = syncVarDirtyBits();
  w.WritePackedUInt32(dirty);
  if (dirty & 1u) w.WritePackedInt32(count);
  if (dirty & 2u) w.WritePackedInt32(greetings);
  return (dirty & 3u) != 0;
}

void NetTestCounter::OnDeserialize(net::NetReader& r, bool initialState) {
  if (initialState) {
    r.ReadPackedInt32(count);
    r.ReadPackedInt32(greetings);
    return;
  }
  std::uint32_t dirty = 0;
  int v = 0;
  r.ReadPackedUInt32(dirty);
  // Updates pass through the hook, unlike the initial state, so hookRuns leaves out the value a
  // client starts with. Reading into v first means a failed read does not touch the field.
  if ((dirty & 1u) && r.ReadPackedInt32(v)) Hook_Count(v);
  if ((dirty & 2u) && r.ReadPackedInt32(v)) greetings = v;
}

void NetTestPlayer::RegisterNetwork() {
  net::RegisterCommand("NetTestPlayer", kCmdCmdGreet, "CmdGreet", &NetTestPlayer::UserCode_CmdGreet);
  net::NetRegistry::Get().RegisterClass("NetTestPlayer");
}

void NetTestPlayer::Start() {
  if (isLocalPlayer()) CmdGreet(1);
}

void NetTestPlayer::CmdGreet(int times) { CallCommand(kCmdCmdGreet, "CmdGreet", &NetTestPlayer::UserCode_CmdGreet, times); }

void NetTestPlayer::UserCode_CmdGreet(int times) {
  if (greeted || times != 1) return;  // once per player
  // Set before the counter is looked up, so a greeting is used up even when the scene has no
  // counter.
  greeted = true;
  if (auto* counter = engine::FindObjectOfType<NetTestCounter>()) counter->Networkgreetings(counter->greetings + 1);
}

void NetTestSpawner::OnStartServer() { StartRoutine(Run()); }

engine::Routine NetTestSpawner::Run() {
  if (mover) net::NetSystem::Current()->Spawn(engine::Instantiate(mover, {5, 0, 0}, {}));
  co_await engine::WaitForSeconds{breakAfter};
  if (crate) engine::Destroy(crate.get());
}

engine::Vector3 NetTestMover::PoseAt(double serverTime) const {
  // Clamping the elapsed time holds the mover at its end point once moveSeconds have passed. With
  // the defaults it turns 90 degrees a second for 3 seconds and stops at 270 degrees, which is (0,
  // 0, -5).
  const double t = std::clamp(serverTime - startTime_, 0.0, double(moveSeconds));
  const double a = t * degreesPerSecond * 3.14159265358979 / 180.0;
  return {float(radius * std::cos(a)), 0, float(radius * std::sin(a))};
}

void NetTestMover::Update() {
  if (!isServer()) return;
  auto* s = net::NetSystem::Current();
  const double now = s ? s->serverTime() : 0;
  // The circle begins at the first server update, not at time zero; this must precede PoseAt,
  // which measures from startTime_.
  if (startTime_ < 0) startTime_ = now;
  transform().SetPosition(PoseAt(now));
}

void RegisterComponents() {
  engine::RegisterComponent<NetTestCounter>("NetTestCounter");
  engine::RegisterComponent<NetTestPlayer>("NetTestPlayer");
  engine::RegisterComponent<NetTestSpawner>("NetTestSpawner");
  engine::RegisterComponent<NetTestMover>("NetTestMover");
  engine::RegisterComponent<NetBenchMover>("NetBenchMover");
  engine::RegisterComponent<NetBenchSpawner>("NetBenchSpawner");
  engine::RegisterComponent<NetBenchProbe>("NetBenchProbe");
  engine::RegisterComponent<NetBenchTrail>("NetBenchTrail");
  NetTestCounter::RegisterNetwork();
  NetTestPlayer::RegisterNetwork();
}

}  // namespace net_test
