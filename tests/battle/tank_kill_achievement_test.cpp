// The player's kills of enemy tanks count towards the "TANK DESTROYED"
// achievements across battles, without touching the golf game's numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/spawner_cs.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_service.h"
#include "platform/ui/text.h"
#include "services/achievement_unlocker.h"
#include "services/achievements_screen.h"
#include "services/score_manager.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/temp_path.h"
#include "vehicle/bullet_nav_cs.h"

namespace battletest {
namespace {

class TankKillAchievements : public BattleScene {
 protected:
  void SetUp() override {
    prefsPath_ = testsupport::TempPath("tank_kill_achievements.sqlite").string();
    std::filesystem::remove(prefsPath_);
    engine::SetPlayerPrefs(std::make_unique<engine::Prefs>(prefsPath_));
    BattleScene::SetUp();
  }
  void TearDown() override {
    BattleScene::TearDown();
    engine::SetPlayerPrefs(std::make_unique<engine::Prefs>(":memory:"));
    std::filesystem::remove(prefsPath_);
  }
  // A later run of the game: the services the menu creates, a battle field and the player's slot.
  void NewBattle() {
    engine_.reset();
    engine::SetPlayerPrefs(std::make_unique<engine::Prefs>(prefsPath_));
    BattleScene::SetUp();
    engine::GameObject* services = engine::GameObject::Create("Services");
    services->SetActive(false);
    keeper_ = services->AddComponent<Veltro::ScoreManager>();
    auto* unlocker = services->AddComponent<Veltro::AchievementUnlocker>();
    for (int t : {5, 10, 25}) unlocker->achievements.push_back({"", t});
    services->SetActive(true);
    FlatGround();
    Controller([](battle::Game_Controller_CS& c) { c.requiredKillCount = 100; });
    engine::GameObject* slots = engine::GameObject::Create("Slots");
    slots->SetActive(false);  // bare slots that keep scores and spawn nothing
    player_ = slots->AddComponent<battle::Spawner_CS>();
    ai_ = slots->AddComponent<battle::Spawner_CS>();
    ai_->isPlayer = false;
    Frames(1);
  }
  // Tanks of a team placed in a row; a killing shell from `slot` at each once they can be hurt.
  void DestroyTanks(int count, int team, battle::Spawner_CS* slot) {
    std::vector<engine::GameObject*> tanks;
    for (int i = 0; i < count; ++i) tanks.push_back(Tank("Tank_A", {float(i) * 20 - 40, 1.3f, 30}, 0, false, team));
    Seconds(5.5);
    for (engine::GameObject* tank : tanks) {
      const engine::Vector3 hull = Hull(tank)->position();
      engine::GameObject* shell = engine::Instantiate(engine::TemplateRef{engine_->FindTemplate("Shell")},
                                                      hull - engine::Vector3(0, 0, 8), engine::Quaternion::identity());
      auto* nav = shell->GetComponent<vehicle::Bullet_Nav_CS>();
      nav->attackForce = 1e6f;
      nav->spawnerScript = slot;
      shell->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 100});
    }
    Seconds(0.5);
  }
  std::string Stored(const char* key) const { return engine::PlayerPrefs().GetString(key); }

  std::string prefsPath_;
  Veltro::ScoreManager* keeper_ = nullptr;
  battle::Spawner_CS* player_ = nullptr;
  battle::Spawner_CS* ai_ = nullptr;
};

TEST_F(TankKillAchievements, FiveEnemyTanksOverTwoBattlesUnlockTheFirstAndLeaveTheGolfNumbers) {
  const std::string first = "5 TANK DESTROYED";
  NewBattle();
  // A golf game before: one hole on a stored total of 7.
  engine::PlayerPrefs().SetString(Veltro::ScoreManager::kScoreKey, "7");
  keeper_->Reset();
  keeper_->AddScore(1);
  DestroyTanks(3, 1, player_);
  DestroyTanks(1, 0, player_);  // a friendly tank is no enemy
  DestroyTanks(2, 1, ai_);      // another slot's kills are not the player's
  EXPECT_EQ(player_->scoreKills, 4);
  EXPECT_EQ(Stored("TankDestroyedCount"), "3");
  EXPECT_FALSE(engine::CurrentGameService().IsAchievementUnlocked(first));
  EXPECT_EQ(keeper_->Score(), 8);
  EXPECT_EQ(keeper_->HighScore(), 8);
  EXPECT_TRUE(keeper_->HasNewHighScore());

  NewBattle();
  DestroyTanks(2, 1, player_);
  EXPECT_EQ(Stored("TankDestroyedCount"), "5");
  EXPECT_TRUE(engine::CurrentGameService().IsAchievementUnlocked(first));
  EXPECT_FALSE(engine::CurrentGameService().IsAchievementUnlocked("10 TANK DESTROYED"));
  EXPECT_EQ(keeper_->Score(), 0) << "the golf numbers as this run's golf screen would show them";
  EXPECT_EQ(keeper_->HighScore(), 8);
  EXPECT_FALSE(keeper_->HasNewHighScore());
  EXPECT_EQ(Stored(Veltro::ScoreManager::kScoreKey), "8");

  // Stored: a later run's achievements screen lists it unlocked, first, and never an empty name.
  NewBattle();
  engine::GameObject* panel = engine::GameObject::Create("Achievements");
  panel->SetActive(false);
  auto* screen = panel->AddComponent<Veltro::AchievementsScreen>();
  screen->list = engine::GameObject::Create("List", &panel->transform())->AddComponent<engine::Text>();
  screen->summary = engine::GameObject::Create("Summary", &panel->transform())->AddComponent<engine::Text>();
  panel->SetActive(true);
  ASSERT_FALSE(screen->rows().empty());
  EXPECT_EQ(screen->rows()[0].name, first);
  EXPECT_TRUE(screen->rows()[0].unlocked);
  EXPECT_FALSE(screen->rows()[1].unlocked);
  for (const auto& row : screen->rows()) EXPECT_FALSE(row.name.empty());
  EXPECT_EQ(screen->list->text.rfind(first + "  -  UNLOCKED\n", 0), 0u) << screen->list->text;
  EXPECT_EQ(screen->summary->text, "1 of " + std::to_string(screen->rows().size()) + " unlocked");
}

}  // namespace
}  // namespace battletest
