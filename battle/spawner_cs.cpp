/*
 * Runs one tank slot: creates its tank, replaces it after destruction and keeps its scores. Update
 * watches currentTank and starts Spawn, which waits if needed, removes the old tank, creates the
 * new one and has Overwrite_Settings copy the slot's values into it. The tank's identity and
 * damage scripts get a pointer back to the slot. Disabling the component ends respawning, and the
 * recorded time of that moment decides which late hits and kills still count.
 */
#include "battle/spawner_cs.h"

#include <iomanip>
#include <sstream>

#include "battle/ai_control_cs.h"
#include "battle/id_control_cs.h"
#include "battle/respawn_countdown.h"
#include "battle/simple_control_cs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "services/achievement_names.h"
#include "services/score_manager.h"
#include "vehicle/damage_control_cs.h"
#include "vehicle/effect_sound.h"
#include "vehicle/fire_control_cs.h"
#include "vehicle/fire_spawn_cs.h"
#include "vehicle/wheel_control_cs.h"

namespace battle {

namespace {

std::string FormatSeconds(float seconds) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(1) << seconds;
  return out.str();
}

}  // namespace

void Spawner_CS::Reflect(engine::TypeBuilder<Spawner_CS>& t) {
  t.field("tankPrefab", &Spawner_CS::tankPrefab)
      .field("interval", &Spawner_CS::interval)
      .field("respawningImageName", &Spawner_CS::respawningImageName)
      .field("timerImageName", &Spawner_CS::timerImageName)
      .field("isPlayer", &Spawner_CS::isPlayer)
      .field("relationship", &Spawner_CS::relationship)
      .field("durability", &Spawner_CS::durability)
      .field("maxSpeed", &Spawner_CS::maxSpeed)
      .field("attackForce", &Spawner_CS::attackForce)
      .field("bulletVelocity", &Spawner_CS::bulletVelocity)
      .field("reloadTime", &Spawner_CS::reloadTime)
      .field("recoilForce", &Spawner_CS::recoilForce)
      .field("killCount", &Spawner_CS::killCount)
      .field("waypointPack", &Spawner_CS::waypointPack)
      .field("waypointRadius", &Spawner_CS::waypointRadius)
      .field("patrolType", &Spawner_CS::patrolType)
      .field("noAttack", &Spawner_CS::noAttack)
      .field("noChase", &Spawner_CS::noChase)
      .field("visibilityRadius", &Spawner_CS::visibilityRadius)
      .field("detectCount", &Spawner_CS::detectCount)
      .field("approachDistance", &Spawner_CS::approachDistance)
      .field("lostCount", &Spawner_CS::lostCount)
      .field("currentDurability", &Spawner_CS::currentDurability)
      .field("scoreKills", &Spawner_CS::scoreKills)
      .field("scoreKilled", &Spawner_CS::scoreKilled)
      .field("scoreHits", &Spawner_CS::scoreHits)
      .field("scoreDamage", &Spawner_CS::scoreDamage)
      .field("currentTank", &Spawner_CS::currentTank)
      .field("isSpawning", &Spawner_CS::isSpawning)
      .field("respawningImage", &Spawner_CS::respawningImage)
      .field("timerImage", &Spawner_CS::timerImage);
}

void Spawner_CS::Awake() {
  if (!tankPrefab) {
    engine::Log::Error("Spawner '" + gameObject().name() + "' has no tank template; it spawns nothing.");
    SetEnabled(false);
    return;
  }
  vehicle::Prepare_Effect_Sounds();
  // Only the player's slot shows a countdown, so the other slots never look for the images.
  if (!isPlayer) return;
  respawningImage = Find_Countdown_Image(respawningImageName, respawningImage, "Image for Respawning");
  timerImage = Find_Countdown_Image(timerImageName, timerImage, "Image for Timer Circle");
}

// Disabled at the mission's end: no respawn follows, so no countdown either.
void Spawner_CS::OnDisable() {
  // Recorded before the early return because Stopped_Before_Now needs it for each slot, not just
  // for one with a countdown running.
  stoppedAt_ = engine::Time::timeAsDouble();
  if (!countdownRoutine_) return;
  StopRoutine(countdownRoutine_);
  countdownRoutine_ = {};
  Hide_Countdown(respawningImage.get(), timerImage.get());
}

void Spawner_CS::Update() {
  if (!currentTank) {
    StartRoutine(Spawn(0));
    return;
  }
  // The wreck keeps its "Finish" tag throughout the wait; isSpawning stops each frame of that wait
  // from starting another respawn.
  if (currentTank->CompareTag("Finish") && !isSpawning) StartRoutine(Spawn(interval));
}

void Spawner_CS::Count_Loss() {
  // Losses get no grace within the stopping step, unlike hits and kills: once the slot is
  // disabled, none is counted.
  if (!enabled()) return;
  ++scoreKilled;
  engine::Log::Info(gameObject().name() + " lost its tank at " + FormatSeconds(engine::Time::time()) + " s.");
}

engine::Routine Spawner_CS::Spawn(float delay) {
  isSpawning = true;
  // The delay only tells a respawn from a first creation; the wait itself uses interval. With an
  // interval of 0 a respawn is therefore treated like a first creation, without wait, countdown or
  // sound.
  if (delay != 0) {
    if (isPlayer && respawningImage && timerImage)
      countdownRoutine_ = StartRoutine(Countdown(respawningImage, timerImage, interval));
    co_await engine::WaitForSeconds{interval};
  }
  // Disabled at mission end: the slot stays pending for good.
  if (!enabled()) co_return;
  if (currentTank) {
    engine::Destroy(currentTank.get());
    engine::Log::Info(gameObject().name() + " respawns its tank at " + FormatSeconds(engine::Time::time()) + " s.");
  }
  currentTank = engine::Instantiate(tankPrefab, transform().position(), transform().rotation());
  // The slot's values replace the template's own straight after creation, so a setting changed on
  // the slot reaches its next tank, not the one in play.
  if (currentTank) Overwrite_Settings();
  if (currentTank && delay != 0) vehicle::Play_Effect_Sound(vehicle::kRespawnSound, transform().position());
  isSpawning = false;
}

// Parts are looked up one by one and a missing part is skipped, so templates with different
// equipment can share this code.
void Spawner_CS::Overwrite_Settings() {
  engine::GameObject& tank = *currentTank;
  if (auto* identity = tank.GetComponent<ID_Control_CS>()) {
    identity->isPlayer = isPlayer;
    identity->relationship = relationship;
    identity->killCount = killCount;
    identity->spawnerScript = this;
  }
  if (auto* damage = tank.GetComponent<vehicle::Damage_Control_CS>()) damage->spawnerScript = this;
  // The wheeled drive takes precedence; the simple controller gets the top speed only if the tank
  // has no wheel control.
  if (auto* wheels = tank.GetComponentInChildren<vehicle::Wheel_Control_CS>()) wheels->maxSpeed = maxSpeed;
  else if (auto* simple = tank.GetComponentInChildren<Simple_Control_CS>()) simple->maxSpeed = maxSpeed;
  if (auto* muzzle = tank.GetComponentInChildren<vehicle::Fire_Spawn_CS>()) {
    muzzle->attackForce = attackForce;
    muzzle->bulletVelocity = bulletVelocity;
  }
  if (auto* gun = tank.GetComponentInChildren<vehicle::Fire_Control_CS>()) {
    gun->reloadTime = reloadTime;
    gun->recoilForce = recoilForce;
  }
  Overwrite_Shared_Settings<vehicle::Damage_Control_CS, AI_Control_CS>(tank, durability, *this);
}

// The comparison is strict: a slot stopped at 100.00 s still accepts a kill credited at 100.00 s
// but refuses one at 100.02 s. Time is kept as a double because a float would blur such small
// steps in a long session.
bool Spawner_CS::Stopped_Before_Now() const { return !enabled() && engine::Time::timeAsDouble() > stoppedAt_; }

void Spawner_CS::Credit_Kill(int victimTeam) {
  if (Stopped_Before_Now()) return;
  // Every victim raises the slot's score, own side included; the side is tested only for the
  // achievement counter.
  ++scoreKills;
  UpdateKills();
  // Only teams 0 and 1 can be enemies here. For a slot with relationship 0, a victim of team 1
  // counts towards the achievement, while one of team 0 or 2 does not.
  const bool enemy = (victimTeam == 0 || victimTeam == 1) && victimTeam != relationship;
  if (isPlayer && enemy)
    if (Veltro::ScoreManager* keeper = Veltro::ScoreManager::Instance()) keeper->AddCounter(1, Veltro::kTankDestroyedKey);
}

void Spawner_CS::Credit_Hit(float damage) {
  // Hits follow the same cut-off as kills, so the shell that ends the mission can still add its
  // damage in that step.
  if (Stopped_Before_Now()) return;
  ++scoreHits;
  scoreDamage += damage;
}

void Spawner_CS::UpdateKills() {
  if (isPlayer) engine::Log::Info("Kills: " + std::to_string(scoreKills));
}

}  // namespace battle
