// Spawners: the first tank at the first frame with the slot's settings, the
// respawn after `interval` with the player's timer circle, seconds left and its sound, and the stop at the
// mission's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ai_control_cs.h"
#include "battle/spawner_cs.h"
#include "content/audio/effect_sounds.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/battle/ai_fixture.h"
#include "vehicle/damage_control_cs.h"
#include "vehicle/effect_sound.h"
#include "vehicle/fire_control_cs.h"
#include "vehicle/fire_spawn_cs.h"
#include "vehicle/wheel_control_cs.h"

namespace battletest {
namespace {

using engine::Vector3;

// Follows a spawner slot through its life: it wakes with designer values, creates a tank at the
// first frame, waits out the interval after that tank is destroyed and puts a new one in its
// place. Tests destroy the tank through its damage component and then step time, comparing
// currentTank, isSpawning and the player's pictures. The wreck stays in currentTank until it is
// replaced, so a changed pointer marks the respawn. The mission's end disables the spawner and
// thereby cancels a pending respawn.
class Respawn : public AIScene {
 protected:
  // The spawner's set-up runs once configure has filled in its designer values.
  template <class Configure>
  battle::Spawner_CS* SpawnerAt(const Vector3& at, const std::string& tankTemplate, bool isPlayer, int relationship,
                                Configure configure) {
    engine::GameObject* o = engine::GameObject::Create(isPlayer ? "Player_Spawner" : "AI_Spawner");
    o->SetActive(false);
    o->transform().SetPosition(at);
    auto* spawner = o->AddComponent<battle::Spawner_CS>();
    spawner->tankPrefab = {engine().FindTemplate(tankTemplate)};
    spawner->isPlayer = isPlayer;
    spawner->relationship = relationship;
    configure(*spawner);
    o->SetActive(true);
    return spawner;
  }
  battle::Spawner_CS* SpawnerAt(const Vector3& at, const std::string& tankTemplate, bool isPlayer, int relationship) {
    return SpawnerAt(at, tankTemplate, isPlayer, relationship, [](battle::Spawner_CS&) {});
  }
  // The spawner looks for its pictures by object name, so the name passed here has to match
  // exactly.
  engine::Image* NamedImage(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Image>();
  }
  // Destroys the slot's tank now and returns the game time it happened.
  double DestroyTank(battle::Spawner_CS* spawner) {
    spawner->currentTank->GetComponent<vehicle::Damage_Control_CS>()->Start_Destroying();
    return engine::Time::timeAsDouble();
  }
};

TEST_F(Respawn, FirstFrameCreatesTheTankWithTheSlotsSettings) {
  BakedGround();
  Controller();
  engine::GameObject* pack = WaypointPack({{0, 1, 30}, {20, 1, 30}});
  battle::Spawner_CS* spawner = SpawnerAt({0, 1.3f, 0}, "AI_Tank_A", false, 1, [&](battle::Spawner_CS& s) {
    // These values differ from one another, so a setting copied into the wrong field shows up
    // below.
    s.durability = 150;
    s.maxSpeed = 5;
    s.attackForce = 90;
    s.bulletVelocity = 200;
    s.reloadTime = 3;
    s.recoilForce = 4000;
    s.killCount = 2;
    s.waypointPack = pack;
    s.noChase = true;
  });
  Frames(1);
  ASSERT_TRUE(spawner->currentTank) << "no tank at the first frame";
  // The first frame creates the tank; the second lets the tank's own components start and register
  // with the settings they were given.
  Frames(1);
  engine::GameObject& tank = *spawner->currentTank;
  // The tank must be a root object, not a child of the spawner.
  EXPECT_EQ(tank.transform().parent(), nullptr);
  EXPECT_TRUE(spawner->currentTank->GetComponent<battle::ID_Control_CS>()->storedTankProp) << "registered";
  const auto* id = tank.GetComponent<battle::ID_Control_CS>();
  EXPECT_FALSE(id->isPlayer);
  EXPECT_EQ(id->relationship, 1);
  EXPECT_EQ(id->killCount, 2);
  EXPECT_FLOAT_EQ(tank.GetComponent<vehicle::Damage_Control_CS>()->durability, 150);
  EXPECT_FLOAT_EQ(tank.GetComponentInChildren<vehicle::Wheel_Control_CS>()->maxSpeed, 5);
  const auto* muzzle = tank.GetComponentInChildren<vehicle::Fire_Spawn_CS>();
  EXPECT_FLOAT_EQ(muzzle->attackForce, 90);
  EXPECT_FLOAT_EQ(muzzle->bulletVelocity, 200);
  const auto* gun = tank.GetComponentInChildren<vehicle::Fire_Control_CS>();
  EXPECT_FLOAT_EQ(gun->reloadTime, 3);
  EXPECT_FLOAT_EQ(gun->recoilForce, 4000);
  const auto* brain = tank.GetComponentInChildren<battle::AI_Control_CS>();
  EXPECT_EQ(brain->waypointPack.get(), pack);
  EXPECT_EQ(brain->wayPoints.size(), 2u) << "the brain built its waypoints from the copied pack";
  EXPECT_TRUE(brain->noChase);
  // The slot's own AI defaults, not the brain's.
  EXPECT_FLOAT_EQ(brain->approachDistance, 64);
  EXPECT_FLOAT_EQ(brain->lostCount, 30);
}

TEST_F(Respawn, SlotShowsItsTanksDurabilityToItsEndAndHandsItselfToTheMuzzle) {
  BakedGround();
  Controller();
  battle::Spawner_CS* spawner =
      SpawnerAt({0, 1.3f, 0}, "Tank_A", false, 0, [](battle::Spawner_CS& s) { s.durability = 200; });
  Frames(2);
  EXPECT_FLOAT_EQ(spawner->currentDurability, 200);
  EXPECT_EQ(spawner->currentTank->GetComponentInChildren<vehicle::Fire_Spawn_CS>()->spawnerScript.get(), spawner);
  Seconds(6);  // out of the first 5 s of immunity
  // 200 - 50 = 150, and the slot follows at once without another frame.
  spawner->currentTank->GetComponent<vehicle::Damage_Control_CS>()->Get_Damage(50);
  EXPECT_FLOAT_EQ(spawner->currentDurability, 150);
  DestroyTank(spawner);  // as the player's DESTRUCT or a fall does, with durability left
  // The tank still had 150 left, so the slot has to drop to 0 because of the destruction itself.
  EXPECT_FLOAT_EQ(spawner->currentDurability, 0);
}

TEST_F(Respawn, PlayersTankComesBackAfterTheIntervalWithTheTimerFilling) {
  BakedGround();
  Controller();
  // The pictures exist before the spawner wakes, since its set-up looks them up and hides them.
  engine::Image* respawning = NamedImage("Respawning");
  engine::Text* seconds =
      engine::GameObject::Create("Seconds", &respawning->transform())->AddComponent<engine::Text>();
  engine::Image* timer = NamedImage("Timer");
  battle::Spawner_CS* spawner = SpawnerAt({0, 1.3f, 0}, "Tank_A", true, 0, [](battle::Spawner_CS& s) { s.interval = 4; });
  EXPECT_FALSE(respawning->enabled());
  EXPECT_FALSE(timer->enabled());
  Seconds(6);  // out of the first 5 s of immunity
  // A Ref turns empty when its object is destroyed, which a raw pointer would not show; the check
  // for the wreck below relies on that.
  engine::Ref<engine::GameObject> first = spawner->currentTank.get();
  const double destroyed = DestroyTank(spawner);
  Frames(2);
  EXPECT_TRUE(spawner->isSpawning);
  EXPECT_TRUE(respawning->enabled());
  EXPECT_TRUE(timer->enabled());
  // Below any possible fill, so the first pass through the loop cannot count as a step backwards.
  float lastFill = -1;
  bool filling = true;
  std::vector<std::string> shown;  // the whole seconds left, each once
  // Runs frame by frame until the slot holds a different tank, watching that the circle never
  // shrinks and collecting the countdown texts.
  while (spawner->currentTank.get() == first.get()) {
    if (timer->fillAmount < lastFill) filling = false;
    lastFill = timer->fillAmount;
    if (shown.empty() || shown.back() != seconds->text) shown.push_back(seconds->text);
    Frames(1);
    // Ends the loop if no tank arrives; 6 s leaves a margin over the interval of 4 s.
    ASSERT_LT(engine::Time::timeAsDouble() - destroyed, 6.0) << "no respawn";
  }
  EXPECT_NEAR(engine::Time::timeAsDouble() - destroyed, 4.0, 2 * kFrame);
  EXPECT_TRUE(filling);
  EXPECT_GT(lastFill, 0.95f);
  // The seconds left are rounded up: the text starts at 4, changes to 3 once three or fewer
  // remain, and never shows 0.
  EXPECT_EQ(shown, (std::vector<std::string>{"Respawning 4", "Respawning 3", "Respawning 2", "Respawning 1"}));
  ASSERT_TRUE(spawner->currentTank);
  // The new tank must not carry over the wreck's Finish tag.
  EXPECT_FALSE(spawner->currentTank->CompareTag("Finish"));
  EXPECT_LT(Vector3::Distance(spawner->currentTank->transform().position(), {0, 1.3f, 0}), 0.01f);
  EXPECT_EQ(spawner->scoreKilled, 1);
  // The wreck is destroyed in the frame after the swap, when the pictures and the text are cleared
  // as well.
  Frames(1);
  EXPECT_FALSE(first) << "the wreck is gone";
  EXPECT_FALSE(respawning->enabled());
  EXPECT_FALSE(timer->enabled());
  EXPECT_EQ(seconds->text, "");
}

TEST_F(Respawn, AISlotShowsNoPictures) {
  BakedGround();
  Controller();
  engine::Image* respawning = NamedImage("Respawning");
  // Switched off by the test itself, since an AI slot leaves the picture alone; it would be seen
  // if the slot turned it on.
  respawning->SetEnabled(false);
  battle::Spawner_CS* spawner = SpawnerAt({0, 1.3f, 0}, "AI_Tank_A", false, 1, [](battle::Spawner_CS& s) { s.interval = 2; });
  Seconds(6);
  DestroyTank(spawner);
  // Halfway through the interval of 2 s, while the respawn is still pending.
  Seconds(1);
  EXPECT_TRUE(spawner->isSpawning);
  EXPECT_FALSE(respawning->enabled());
}

TEST_F(Respawn, TheRespawnSoundsOnceWhenTheTankComesBackAndNotAtTheFirstSpawn) {
  content::RegisterEffectSounds();
  auto* audio = engine().AddSystem(std::make_unique<engine::AudioSystem>());
  BakedGround();
  Controller();
  battle::Spawner_CS* spawner = SpawnerAt({0, 1.3f, 0}, "AI_Tank_A", false, 1, [](battle::Spawner_CS& s) { s.interval = 2; });
  Seconds(6);
  const double lost = DestroyTank(spawner);
  Seconds(3);
  std::vector<double> respawns;
  // The log also holds other sounds, so just the respawn clip's times are kept. A sound at the
  // first spawn would make the count 2.
  for (const engine::PlayedSound& s : audio->log())
    if (s.clip == vehicle::kRespawnSound) respawns.push_back(s.time);
  ASSERT_EQ(respawns.size(), 1u);
  EXPECT_NEAR(respawns[0] - lost, spawner->interval, 0.05);
}

TEST_F(Respawn, MissionEndStopsAPendingRespawn) {
  BakedGround();
  auto* controller = Controller();
  battle::Spawner_CS* spawner = SpawnerAt({0, 1.3f, 0}, "AI_Tank_A", false, 1, [](battle::Spawner_CS& s) { s.interval = 3; });
  Seconds(6);
  // A raw pointer is enough for comparison, because the wreck is expected to stay in the slot.
  engine::GameObject* wreck = spawner->currentTank.get();
  DestroyTank(spawner);
  Seconds(1);
  ASSERT_TRUE(spawner->isSpawning);
  // One call reaches the goal and ends the mission one second into the wait of 3 s.
  controller->Update_KillCount(true, controller->requiredKillCount);
  EXPECT_FALSE(spawner->enabled());
  // Well past the moment when the respawn would have come.
  Seconds(5);
  EXPECT_EQ(spawner->currentTank.get(), wreck) << "the wreck was replaced after the mission ended";
  // The flag stays set because the routine that would clear it no longer runs.
  EXPECT_TRUE(spawner->isSpawning);
}

// A respawn that will never come shows no countdown: the player's pictures go at the mission's end.
TEST_F(Respawn, MissionEndTakesThePlayersCountdownAway) {
  BakedGround();
  auto* controller = Controller();
  engine::Image* respawning = NamedImage("Respawning");
  engine::Text* seconds =
      engine::GameObject::Create("Seconds", &respawning->transform())->AddComponent<engine::Text>();
  engine::Image* timer = NamedImage("Timer");
  battle::Spawner_CS* spawner = SpawnerAt({0, 1.3f, 0}, "Tank_A", true, 0, [](battle::Spawner_CS& s) { s.interval = 4; });
  Seconds(6);
  DestroyTank(spawner);
  Seconds(1);
  ASSERT_TRUE(respawning->enabled());
  controller->Update_KillCount(true, controller->requiredKillCount);
  // Looks once a second until 6 s after the destruction, past the 4 s when the respawn was due, so
  // pictures that come back later are caught too.
  for (int second = 0; second < 5; ++second) {
    Seconds(1);
    EXPECT_FALSE(respawning->enabled()) << "after " << second + 1 << " s";
    EXPECT_FALSE(timer->enabled()) << "after " << second + 1 << " s";
    EXPECT_EQ(seconds->text, "") << "after " << second + 1 << " s";
  }
}

TEST_F(Respawn, MissingTemplateIsOneErrorAndNoSpawning) {
  Controller();
  // Created active and without a template, so the spawner wakes with nothing to build.
  engine::GameObject* o = engine::GameObject::Create("Empty_Spawner");
  auto* spawner = o->AddComponent<battle::Spawner_CS>();
  Seconds(1);
  EXPECT_FALSE(spawner->enabled());
  EXPECT_FALSE(spawner->currentTank);
  // One error over a whole second shows that the spawner gives up instead of logging again every
  // frame.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
}

TEST_F(Respawn, MissingPicturesForThePlayerAreWarnedAndSpawningGoesOn) {
  BakedGround();
  Controller();
  battle::Spawner_CS* spawner = SpawnerAt({0, 1.3f, 0}, "Tank_A", true, 0);
  // No pictures were created, so both lookups fail, yet the same frame must still produce the
  // tank.
  Frames(1);
  EXPECT_TRUE(engine::Log::Contains("Respawning (Image for Respawning) cannot be found in the scene."));
  EXPECT_TRUE(engine::Log::Contains("Timer (Image for Timer Circle) cannot be found in the scene."));
  EXPECT_TRUE(spawner->currentTank);
}

}  // namespace
}  // namespace battletest
