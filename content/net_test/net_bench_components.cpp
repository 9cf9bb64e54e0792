/*
 * Measures how closely networked followers match the server's motion. The server places each mover
 * on a circle computed from server time alone, and a client evaluates the same formula at the time
 * its follower shows, so no reference positions need sending. The probe turns the differences and
 * the received byte counts into summary figures, while the trail records raw poses for comparison
 * elsewhere.
 */
#include "content/net_test/net_bench_components.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/net/net_system.h"
#include "platform/net/network_transform.h"

namespace net_test {

engine::Vector3 NetBenchMover::PositionAt(int index, double t) {
  const double radius = 10 + index;  // 10 to 30 m from the middle, 5 m/s along the circle
  const double angle = 5.0 / radius * t + index;
  return {float(radius * std::cos(angle)), 0.5f, float(radius * std::sin(angle))};
}

void NetBenchMover::Update() {
  auto* s = net::NetSystem::Current();
  if (!isServer() || !s) return;
  const double t = s->serverTime();
  // Looking 0.05 s ahead, about 0.25 m along the circle, gives the direction of travel without
  // keeping the previous position.
  const engine::Vector3 p = PositionAt(index, t), ahead = PositionAt(index, t + 0.05);
  transform().SetPositionAndRotation(p, engine::Quaternion::LookRotation(ahead - p));
}

bool NetBenchMover::OnSerialize(net::NetWriter& w, bool initialState) {
  if (!initialState) {
    // The mask is still written because OnDeserialize reads one for every update that is not the
    // initial state.
    w.WritePackedUInt32(syncVarDirtyBits());
    return false;
  }
  w.WritePackedInt32(index);
  return true;
}

void NetBenchMover::OnDeserialize(net::NetReader& r, bool initialState) {
  std::uint32_t mask = 0;
  if (initialState) r.ReadPackedInt32(index);
  else r.ReadPackedUInt32(mask);
}

void NetBenchSpawner::OnStartServer() {
  auto* s = net::NetSystem::Current();
  for (int i = 0; i < count && mover; ++i) {
    engine::GameObject* o = engine::Instantiate(mover, NetBenchMover::PositionAt(i, s->serverTime()), {});
    // Must come before Spawn: index travels only in the initial state, so a later change would not
    // reach the clients.
    o->GetComponent<NetBenchMover>()->index = i;
    s->Spawn(o);
  }
}

void NetBenchProbe::LateUpdate() {
  auto* s = net::NetSystem::Current();
  if (!s || s->serverActive() || !s->serverStats()) return;
  const double now = engine::Time::unscaledTimeAsDouble();
  if (now < warmUp) return;
  // A negative start time means measuring has not begun. The first frame after warm-up takes the
  // byte totals as baselines, which keeps earlier traffic out of the rates.
  if (startTime_ < 0) {
    startTime_ = now;
    startPayload_ = double(s->serverStats()->TotalReceived().bytes);
    startWire_ = double(s->wireTotals().receivedBytes);
  }
  for (NetBenchMover* m : engine::FindObjectsOfType<NetBenchMover>()) {
    auto* t = m->GetComponent<net::NetworkTransform>();
    if (!t || t->shownTime() <= 0) continue;
    // Compared at the time the follower shows, not the current server time, so display delay does
    // not count as position error.
    errors_.push_back((m->transform().position() - NetBenchMover::PositionAt(m->index, t->shownTime())).magnitude());
  }
  const double seconds = now - startTime_;
  if (seconds > 0) {
    payloadKbps = float((double(s->serverStats()->TotalReceived().bytes) - startPayload_) * 8 / 1000 / seconds);
    wireKbps = float((double(s->wireTotals().receivedBytes) - startWire_) * 8 / 1000 / seconds);
  }
  Summarise();
}

void NetBenchTrail::LateUpdate() {
  auto* s = net::NetSystem::Current();
  const double now = engine::Time::unscaledTimeAsDouble();
  if (!s || now < warmUp || now > warmUp + length) return;
  for (net::NetworkTransform* t : engine::FindObjectsOfType<net::NetworkTransform>()) {
    net::NetworkIdentity* id = t->identity();
    if (!id || !id->netId() || (!objectName.empty() && t->gameObject().name() != objectName)) continue;
    const bool source = t->isSource();
    if (!source && t->shownTime() <= 0) continue;
    const engine::Vector3 p = t->transform().position();
    samples.insert(samples.end(), {float(id->netId()), float(source ? s->serverTime() : t->shownTime()), p.x, p.y, p.z});
  }
}

void NetBenchProbe::Summarise() {
  samples = int(errors_.size());
  if (errors_.empty()) return;
  double sum = 0;
  for (float e : errors_) sum += e;
  meanError = float(sum / errors_.size());
  std::vector<float> sorted = errors_;
  // With 200 errors k is 190, and with one it is 0. nth_element puts the value of that rank in
  // place without sorting the rest.
  const std::size_t k = std::min(sorted.size() - 1, sorted.size() * 95 / 100);
  std::nth_element(sorted.begin(), sorted.begin() + long(k), sorted.end());
  p95Error = sorted[k];
  maxError = *std::max_element(errors_.begin(), errors_.end());
}

}  // namespace net_test
