/*
 * Checks how a finished battle turns into a leaderboard report and how signing in brings a score
 * back into preferences. The fixture installs a local game service with one leaderboard. Tests
 * raise the battle controller's static event directly, so no controller or scene is needed, and
 * read the outcome from preferences and from the log. SetUp clears the log, so the counts cover
 * one test only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/game_controller_cs.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/local_game_service.h"
#include "services/score_reporter.h"
#include "services_fixture.h"

namespace {

using Veltro::GameState;
using Veltro::ScoreReporter;

class ScoreReporterTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine::SetGameService(std::make_unique<engine::LocalGameService>(std::vector<std::string>{"High Score"},
                                                                      std::vector<std::string>{}));
  }
  // The engine and its reporters are destroyed first, so no reporter is left alive when its game
  // service is taken away.
  void TearDown() override {
    ServicesTest::TearDown();
    engine::SetGameService(nullptr);
  }

  static void BattleEnds() {
    battle::Game_Controller_CS::GameStateChanged.Raise(GameState::GameOver, GameState::Prepare);
  }
  // Searching backwards from position 0 can match only at the start of the line, so this counts
  // lines with the given prefix. With the default argument it counts reports of any score to any
  // board.
  static long Reports(const std::string& what = "") {
    const auto& lines = engine::Log::Lines();
    return std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
      return l.text.rfind("Game service: reported " + what, 0) == 0;
    });
  }
};

TEST_F(ScoreReporterTest, FirstStartSetsScoreThenLevelAtTheNextStart) {
  Spawn<ScoreReporter>("Reporter");
  EXPECT_EQ(engine::PlayerPrefs().GetString("score"), "0");
  EXPECT_FALSE(engine::PlayerPrefs().HasKey("level"));
  // The first start finds no score and stores only that. The second finds the score present and
  // goes on to the level.
  NewRun();
  Spawn<ScoreReporter>("Reporter");
  EXPECT_EQ(engine::PlayerPrefs().GetString("level"), "0");
}

TEST_F(ScoreReporterTest, OneReportPerFinishedBattle) {
  engine::PlayerPrefs().SetString("score", "1200");
  Spawn<ScoreReporter>("Reporter");
  // A second reporter must not send the same battle again.
  Spawn<ScoreReporter>("Duplicate");
  Frames(1);
  BattleEnds();
  EXPECT_EQ(Reports(), 1);
  EXPECT_EQ(Reports("1200 to 'High Score'"), 1);
  EXPECT_TRUE(engine::Log::Contains("Inside REPORT SCORE 1200 High Score"));
}

TEST_F(ScoreReporterTest, OnlyEndStatesReport) {
  struct Case {
    GameState state;
    long reports;
  } cases[] = {{GameState::Halt, 1}, {GameState::GameOver, 1}, {GameState::Paused, 0}, {GameState::Playing, 0}};
  Spawn<ScoreReporter>("Reporter");
  for (const Case& c : cases) {
    // Emptied for each state, so the count belongs to that state alone. The score reported is the
    // "0" that the reporter stored when it started.
    engine::Log::Clear();
    battle::Game_Controller_CS::GameStateChanged.Raise(c.state, GameState::Prepare);
    EXPECT_EQ(Reports(), c.reports) << int(c.state);
  }
}

TEST_F(ScoreReporterTest, DisabledStillLogsStatesButReportsAndLoadsNothing) {
  engine::PlayerPrefs().SetString("score", "5");
  auto* r = Spawn<ScoreReporter>("Reporter").get();
  // Set after the reporter is already listening, so the flag has to be honoured when an event
  // arrives and not only during set-up.
  r->disable = true;
  BattleEnds();
  engine::CurrentGameService().SignIn();
  EXPECT_TRUE(engine::Log::Contains(" newState GameOver"));
  EXPECT_TRUE(engine::Log::Contains(" oldState Prepare"));
  EXPECT_EQ(Reports(), 0);
  EXPECT_FALSE(engine::Log::Contains("load a score"));
}

TEST_F(ScoreReporterTest, SignInLoadsTheLeaderboardScoreIntoScore) {
  // Goes straight to the service before the reporter exists, so that the sign-in has a score to
  // load over the initial "0".
  engine::CurrentGameService().ReportScore("High Score", 4321);
  Spawn<ScoreReporter>("Reporter");
  engine::CurrentGameService().SignIn();
  EXPECT_EQ(engine::PlayerPrefs().GetString("score"), "4321");
}

TEST_F(ScoreReporterTest, FailedLoadKeepsTheStoredScore) {
  engine::PlayerPrefs().SetString("score", "77");
  auto* r = Spawn<ScoreReporter>("Reporter").get();
  // The service was created with "High Score" only, so loading from this board fails.
  r->leaderboardName = "Unknown Board";
  engine::CurrentGameService().SignIn();
  EXPECT_EQ(engine::PlayerPrefs().GetString("score"), "77");
}

TEST_F(ScoreReporterTest, UnparsableStoredScoreIsKeptAndNotReported) {
  // The leading digits must not be accepted as 12; the whole text has to be a number.
  engine::PlayerPrefs().SetString("score", "12abc");
  Spawn<ScoreReporter>("Reporter");
  BattleEnds();
  EXPECT_EQ(Reports(), 0);
  EXPECT_TRUE(engine::Log::Contains("Stored 'score' is not a whole number"));
  EXPECT_EQ(engine::PlayerPrefs().GetString("score"), "12abc");
}

TEST_F(ScoreReporterTest, RemovedReporterStopsListening) {
  auto* r = Spawn<ScoreReporter>("Reporter").get();
  engine::Destroy(&r->gameObject());
  // Destruction completes with the frame. The event is static, so a handler left behind would
  // still report the battle.
  Frames(1);
  BattleEnds();
  EXPECT_EQ(Reports(), 0);
}

}  // namespace
