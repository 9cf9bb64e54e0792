/*
 * Judges a client's fire request and drive rates against the server's own copy of the tank.
 * Accept_Fire measures the distance from the hull, works out the barrel's reach and the owner's
 * lag, and leaves the verdict to the tank's Fire_Request_Gate, which remembers the last accepted
 * shot. Drive rates are not refused but clamped.
 */
#include "versus/command_checks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/net/net_system.h"
#include "platform/net/network_transform.h"
#include "vehicle/wheel_control_cs.h"
#include "versus/versus_fire_spawn_cs.h"
#include "versus/versus_id_control_cs.h"

namespace versus {

namespace {

void Refuse(const Versus_ID_Control_CS& id, std::string_view command, std::string_view why) {
  engine::Log::Warning("Refused " + std::string(command) + " from connection " + std::to_string(id.connectionToClient()) +
                       ": " + std::string(why) + ".");
}

// Null when the identity has no record or the record's body is gone, so callers must test the
// result.
engine::Transform* Hull(const Versus_ID_Control_CS& id) {
  const vehicle::Tank_Record* record = id.Record();
  return record ? record->bodyTransform.get() : nullptr;
}

// How far behind the owner the server's copy of the hull may be: the round trip and the playback delay.
float Lag_Seconds(const Versus_ID_Control_CS& id, engine::Transform& hull) {
  // The result is in seconds: a round trip of 80 ms and a playback delay of 0.1 give 0.18. A part
  // that cannot be found adds nothing.
  float lag = 0;
  if (const net::NetSystem* net = net::NetSystem::Current())
    if (const net::NetStats* stats = net->stats(id.connectionToClient())) lag += stats->roundTripMs / 1000;
  const auto* sync = hull.gameObject().GetComponent<net::NetworkTransform>();
  // The transform's sync may sit on the hull or on the identity's object; the hull's own is
  // preferred.
  if (!sync) sync = id.gameObject().GetComponent<net::NetworkTransform>();
  if (sync) lag += sync->interpolationDelay;
  return lag;
}

}  // namespace

std::optional<std::string_view> Fire_Request_Gate::Refusal(double now, float reloadTime, float distance, float reach,
                                                           float speed, float lagSeconds) {
  // With a reload of 2 seconds a shot 1.8 seconds after the last accepted one passes and one after
  // 1.7 is refused. The first shot passes because lastAccepted_ starts at minus infinity.
  if (now - lastAccepted_ < reloadTime - kReloadTolerance) return "sooner than the reload allows";
  // A reach of 5 m at speed 10 with 0.2 s of lag allows 7 m. The negated comparison also refuses a
  // distance that is not a number, which a plain "greater than" would let through.
  if (!(distance <= reach + std::fabs(speed) * std::max(lagSeconds, 0.0f))) return "farther from the hull than the barrel reaches";
  // Set only on acceptance, so a refused request does not delay the next one.
  lastAccepted_ = now;
  return std::nullopt;
}

float Clamped_Wheel_Rate(float rate, float brakeTurnClamp) {
  // std::clamp needs its lower bound no greater than its upper one; the absolute value keeps that
  // true for a negative clamp.
  const float limit = std::fabs(brakeTurnClamp);
  return std::clamp(rate, -limit, limit);
}

float Barrel_Reach(const engine::Transform& hull, const engine::Transform& muzzle, float spawnOffset) {
  float reach = std::fabs(spawnOffset);
  // Each step adds the distance from a link to its parent, the hull's own child being the last.
  // Links of 1 and 2 m with an offset of 0.5 give 3.5. If the hull is not above the muzzle, the
  // walk ends at the root instead.
  for (const engine::Transform* link = &muzzle; link && link != &hull; link = link->parent())
    if (const engine::Transform* up = link->parent()) reach += (link->position() - up->position()).magnitude();
  return reach;
}

bool Accept_Fire(Versus_ID_Control_CS& id, Fire_Request_Gate& gate, const engine::Vector3& position) {
  engine::Transform* hull = Hull(id);
  const auto* muzzle = id.fireScript.get();
  // Tested before the gate is asked, so this refusal leaves the time of the last accepted shot
  // alone.
  if (!hull || !muzzle) {
    Refuse(id, "CmdFire", "the tank has no hull or muzzle here");
    return false;
  }
  const float distance = (position - hull->position()).magnitude();
  const float reach = Barrel_Reach(*hull, muzzle->transform(), muzzle->spawnOffset);
  // Game time: the owner reloads in its own game time, which runs at the server's pace.
  if (auto why = gate.Refusal(engine::Time::time(), id.reloadTime, distance, reach, id.maxSpeed, Lag_Seconds(id, *hull))) {
    Refuse(id, "CmdFire", *why);
    return false;
  }
  return true;
}

std::pair<float, float> Clamped_Wheel_Rates(const Versus_ID_Control_CS& id, float leftRate, float rightRate) {
  const engine::Transform* hull = Hull(id);
  // A tank without a hull or drive still gets bounded rates, through the fallback below.
  const auto* drive = hull ? hull->gameObject().GetComponent<vehicle::Wheel_Control_CS>() : nullptr;
  const float clamp = drive ? drive->brakeTurnClamp : 1.2f;  // the drive's default
  return {Clamped_Wheel_Rate(leftRate, clamp), Clamped_Wheel_Rate(rightRate, clamp)};
}

}  // namespace versus
