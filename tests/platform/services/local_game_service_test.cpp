// The local game service: names it knows, best scores and unlocks kept in the
// preferences, and names it does not know refused without failing.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/local_game_service.h"

namespace {

// Gives each test an empty in-memory preference store and a service that knows one leaderboard and
// one achievement. The service is a member, so it is constructed before SetUp installs the store.
class LocalGameServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::SetPlayerPrefs(std::make_unique<engine::Prefs>(":memory:"));
  }
  engine::LocalGameService service{{"High Score"}, {"25 TANK DESTROYED"}};
};

TEST_F(LocalGameServiceTest, KeepsTheBestScoreAndLoadsItOnlyWhenSignedIn) {
  service.ReportScore("High Score", 1200);
  // The lower score comes second, so keeping the latest instead of the best would load 900.
  service.ReportScore("High Score", 900);
  std::vector<std::optional<long long>> loaded;
  auto record = [&](const std::string&, std::optional<engine::LeaderboardScore> s) {
    loaded.push_back(s ? std::optional<long long>(s->value) : std::nullopt);
  };
  // Not signed in yet: the callback still runs, but with no score, although 1200 is already kept.
  service.LoadLocalUserScore("High Score", record);
  int signedIn = 0;
  auto token = engine::GameService::SignedIn.Add([&] { signedIn++; });
  service.SignIn();
  // Signing in again while signed in must not raise the event a second time.
  service.SignIn();
  // SignedIn is shared by the whole process and the handler refers to a local variable, so it has
  // to go before the test returns.
  engine::GameService::SignedIn.Remove(token);
  service.LoadLocalUserScore("High Score", record);
  service.LoadLocalUserScore("Weekly", record);
  EXPECT_EQ(signedIn, 1);
  EXPECT_EQ(loaded, (std::vector<std::optional<long long>>{std::nullopt, 1200, std::nullopt}));
}

TEST_F(LocalGameServiceTest, UnknownNamesAreRefusedWithALogLine) {
  // The calls return nothing to check, so refusals are read from the log, which SetUp cleared.
  service.UnlockAchievement("25 TANK DESTROYED");
  service.UnlockAchievement("");
  service.UnlockAchievement("99 DRONE DESTROYED");
  service.ReportScore("", 5);
  EXPECT_TRUE(service.IsAchievementUnlocked("25 TANK DESTROYED"));
  EXPECT_FALSE(service.IsAchievementUnlocked(""));
  EXPECT_TRUE(engine::Log::Contains("Game service: no achievement named ''."));
  EXPECT_TRUE(engine::Log::Contains("Game service: no achievement named '99 DRONE DESTROYED'."));
  EXPECT_TRUE(engine::Log::Contains("cannot report a score: no leaderboard named ''"));
  EXPECT_EQ(engine::PlayerPrefs().GetString("GameService.Score."), "");
}

}  // namespace
