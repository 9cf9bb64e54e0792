/*
 * Checks how a score and its key become a request for a named achievement, using a local game
 * service that knows the full list of names. A test builds an unlocker from a list of thresholds,
 * gives it a score directly or through ScoreManager, and then asks the service or searches the
 * log. The log matters because a request for an unknown name unlocks nothing and shows only there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/log.h"
#include "platform/services/local_game_service.h"
#include "services/achievement_names.h"
#include "services/achievement_unlocker.h"
#include "services/score_manager.h"
#include "services_fixture.h"

namespace {

using Veltro::AchievementName;
using Veltro::AchievementUnlocker;
using Veltro::ScoreManager;

class AchievementUnlockerTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine::SetGameService(std::make_unique<engine::LocalGameService>(std::vector<std::string>{},
                                                                      Veltro::AllAchievementNames()));
  }
  void TearDown() override {
    // The base goes first, so a game service is still set while it tears down.
    ServicesTest::TearDown();
    engine::SetGameService(nullptr);
  }

  // Thresholds in designer order; the unlocker reverses them when it is enabled.
  AchievementUnlocker* Unlocker(std::vector<int> thresholds) {
    engine::GameObject* o = engine::GameObject::Create("Achievements");
    // The thresholds are reversed on enabling, so the object stays inactive until the list is
    // full. Enabled earlier, it would reverse an empty list and leave the thresholds in rising
    // order.
    o->SetActive(false);
    auto* u = o->AddComponent<AchievementUnlocker>();
    for (int t : thresholds) u->achievements.push_back({"", t});
    o->SetActive(true);
    return u;
  }

  // Either answer of the service counts, because the question is whether the name was asked for,
  // not whether it exists.
  static bool Requested(const std::string& name) {
    const auto& lines = engine::Log::Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
      return l.text == "Game service: no achievement named '" + name + "'." ||
             l.text == "Game service: achievement unlocked: " + name + ".";
    });
  }
  static bool AnyRequest() {
    const auto& lines = engine::Log::Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [](const engine::LogLine& l) { return l.text.rfind("Game service:", 0) == 0; });
  }
};

TEST(AchievementNames, TablesGiveTheServiceNames) {
  struct Case {
    int threshold;
    const char* key;
    const char* name;
  } cases[] = {
      {25, "TankDestroyedCount", "25 TANK DESTROYED"},
      {3000, "level", "3000 LEVEL"},
      {1175000, "score", "1175000 SCORE"},
      {50000, "score", "50000 SCORE"},
      {10000000, "score", "10000000 SCORE"},
      {10000, "MilitarySpecialForceDestroyedCount", "10000 MILITARYFORCE DESTROYED"},
      {5, "MissileLauncherDestroyedCount", "5 MISSILELAUNCHER DESTROYED"},
      {60, "level", ""},
      {3000000 + 50000, "score", ""},
      {5, "DroneDestroyedCount", ""},
  };
  // A name exists only for a threshold listed under that key. 50000 and 3000 have one, but 3050000
  // for score and 60 for level give an empty string.
  for (const Case& c : cases) EXPECT_EQ(AchievementName(c.threshold, c.key), c.name) << c.threshold << " " << c.key;
  const auto all = Veltro::AllAchievementNames();
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& n) { return n.ends_with(" SCORE"); }), 92);
  // 92 score names and 16 x 6 = 96 others make 188.
  EXPECT_EQ(all.size(), 92u + 16u * 6u);
}

TEST_F(AchievementUnlockerTest, HighestReachedThresholdIsRequested) {
  auto* u = Unlocker({5, 10, 25});
  // The reversed list is 25, 10, 5. The first threshold not above 12 is 10, and the search ends
  // there, so 5 is not requested as well.
  u->OnScoreUpdated(12, "TankDestroyedCount");
  EXPECT_TRUE(engine::CurrentGameService().IsAchievementUnlocked("10 TANK DESTROYED"));
  EXPECT_FALSE(engine::CurrentGameService().IsAchievementUnlocked("5 TANK DESTROYED"));
  EXPECT_TRUE(engine::Log::Contains(" SCORE 12 acm.scoreToUnlock 10"));
}

TEST_F(AchievementUnlockerTest, NothingReachedRequestsNothing) {
  auto* u = Unlocker({5, 10, 25});
  u->OnScoreUpdated(4, "TankDestroyedCount");
  EXPECT_FALSE(AnyRequest());
  EXPECT_TRUE(engine::Log::Contains(" acmName "));
}

TEST_F(AchievementUnlockerTest, NamesOutsideTheTablesAreRequestedEmpty) {
  struct Case {
    int threshold;
    const char* key;
  } cases[] = {{60, "level"}, {5, "DroneDestroyedCount"}};
  for (const Case& c : cases) {
    engine::Log::Clear();
    auto* u = Unlocker({c.threshold});
    u->OnScoreUpdated(c.threshold, c.key);
    EXPECT_TRUE(Requested("")) << c.key;
    engine::Destroy(&u->gameObject());
    // Destroy is finished by this frame. If the old unlocker were still there, the one made for
    // the next case would remove itself as a later copy.
    Frames(1);
  }
}

TEST_F(AchievementUnlockerTest, ReEnablingReversesAgainSoTheLowestComesFirst) {
  auto* u = Unlocker({5, 10, 25});
  u->SetEnabled(false);
  // The second enabling turns 25, 10, 5 back into 5, 10, 25, so a score of 30 meets 5 first and
  // never gets to 25.
  u->SetEnabled(true);
  u->OnScoreUpdated(30, "TankDestroyedCount");
  EXPECT_TRUE(Requested("5 TANK DESTROYED"));
  EXPECT_FALSE(Requested("25 TANK DESTROYED"));
}

TEST_F(AchievementUnlockerTest, DisableSilencesEverything) {
  auto* u = Unlocker({5});
  u->disable = true;
  // Lines logged during setup would otherwise fail the check for an empty log.
  engine::Log::Clear();
  u->OnScoreUpdated(50, "TankDestroyedCount");
  EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(AchievementUnlockerTest, ListensToKeyedScoresOnlyAndOnlyTheFirstInstance) {
  Unlocker({5});
  Unlocker({5});  // a later copy removes itself
  Frames(1);
  EXPECT_EQ(engine::FindObjectsOfType<AchievementUnlocker>().size(), 1u);
  auto* scores = Spawn<ScoreManager>("Score").get();
  Frames(1);
  // A score without a key gives the unlocker nothing to build a name from, so no request may
  // follow.
  scores->AddScore(7);
  EXPECT_FALSE(AnyRequest());
  scores->AddScore(7, "TankDestroyedCount");
  const auto& lines = engine::Log::Lines();
  // Exactly one request is expected; a second unlocker still listening would make it two.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const engine::LogLine& l) { return l.text.find("5 TANK DESTROYED") != std::string::npos && l.text.rfind("Game service:", 0) == 0; }),
            1);
}

}  // namespace
