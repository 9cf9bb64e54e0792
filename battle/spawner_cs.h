// Spawner_CS: keeps one tank of a template alive at its place. Creates it at the
// first frame, copies the slot's settings into it, recreates it `interval` after
// its destruction (with the timer circle for the player's slot) and keeps the
// slot's scores, which the tank list shows. Disabled at mission end.
#pragma once

#include <string>

#include "platform/core/routine.h"
#include "platform/core/template.h"
#include "battle/ai_settings.h"
#include "platform/core/type_builder.h"
#include "vehicle/tank_contract.h"

namespace engine {
class Image;
}

namespace battle {

// The slot's AI settings are its AI_Settings, with a slot's own defaults for
// approachDistance (64) and lostCount (30).
class Spawner_CS : public engine::Component, public vehicle::Kill_Ledger, public AI_Settings {
 public:
  Spawner_CS() {
    approachDistance = 64;
    lostCount = 30;
  }

  engine::TemplateRef tankPrefab;
  float interval = 10;
  std::string respawningImageName = "Respawning";
  std::string timerImageName = "Timer";
  bool isPlayer = true;
  int relationship = 0;
  float durability = 100;
  float maxSpeed = 7;
  float attackForce = 100;
  float bulletVelocity = 250;
  float reloadTime = 4;
  float recoilForce = 5000;
  int killCount = 1;

  float currentDurability = 0;
  int scoreKills = 0;
  int scoreKilled = 0;
  // Shells of this slot's tanks that took durability off a tank, and the durability they took.
  int scoreHits = 0;
  float scoreDamage = 0;
  engine::Ref<engine::GameObject> currentTank;
  bool isSpawning = false;
  engine::Ref<engine::Image> respawningImage;
  engine::Ref<engine::Image> timerImage;

  static void Reflect(engine::TypeBuilder<Spawner_CS>& t);

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  // A shell of this slot's tank destroyed a tank: raises scoreKills and reports it; the
  // player's slot also counts an enemy tank towards the "TankDestroyedCount" achievements.
  // Hits and kills after the mission's end count no more; the shell that ends it credits its
  // kill in the very step, just after the controller has stopped the slot.
  void Credit_Kill(int victimTeam) override;
  void UpdateKills();
  void Credit_Hit(float damage) override;
  void Report_Durability(float durability) override { currentDurability = durability; }
  // The slot's tank is out of play: destroyed (its identity) or taken by a
  // scoring zone. A slot stopped at the mission's end counts nothing more.
  void Count_Loss();

 private:
  engine::Routine Spawn(float delay);
  void Overwrite_Settings();

  // Stopped (at the mission's end) in an earlier step or frame than this one.
  bool Stopped_Before_Now() const;

  engine::RoutineHandle countdownRoutine_;  // the player's respawn countdown, while it runs
  double stoppedAt_ = 0;                    // game time of the last disabling
};

}  // namespace battle
