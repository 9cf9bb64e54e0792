/*
 * Checks a running total kept in preferences, the score and high score derived from it, and the
 * events raised on a change. AddScore without a key works on the "WordsFound" total, while a key
 * names another entry. Reset zeroes the visible score but leaves the total alone, so the next
 * AddScore brings the score back to the whole total. The first instance is kept across scene
 * loads.
 */
#include "services/score_manager.h"

#include "platform/core/log.h"
#include "services_fixture.h"

namespace {

using servicestest::ServicesTest;
using Veltro::ScoreManager;

using ScoreManagerTest = ServicesTest;

TEST_F(ScoreManagerTest, FreshDeviceFirstPointIsANewHighScore) {
  auto* s = Spawn<ScoreManager>("Score").get();
  Frames(1);
  EXPECT_EQ(s->Score(), 0);
  EXPECT_EQ(s->HighScore(), 0);
  s->AddScore(1);
  EXPECT_EQ(s->Score(), 1);
  EXPECT_EQ(s->HighScore(), 1);
  EXPECT_TRUE(s->HasNewHighScore());
  EXPECT_EQ(engine::PlayerPrefs().GetString("WordsFound"), "1");
  // HasNewHighScore describes the latest AddScore only, so adding nothing clears it.
  s->AddScore(0);  // re-reads the total, no new best
  EXPECT_EQ(s->Score(), 1);
  EXPECT_FALSE(s->HasNewHighScore());
}

TEST_F(ScoreManagerTest, WordsFoundKeepsGrowingAcrossGamesAndRuns) {
  engine::PlayerPrefs().SetString("WordsFound", "7");
  for (int run = 0; run < 2; ++run) {
    if (run) NewRun();
    auto* s = Spawn<ScoreManager>("Score").get();
    Frames(1);
    for (int game = 0; game < 2; ++game) {
      s->Reset();
      // The total grows by two per game and two games are played per run. In the last game that
      // gives 7 + 4 + 2 = 13 before and 15 after, the value checked at the end.
      const int before = 7 + 4 * run + 2 * game;
      EXPECT_EQ(s->Score(), 0);
      EXPECT_EQ(s->HighScore(), before);
      s->AddScore(1);
      s->AddScore(1);
      EXPECT_EQ(s->Score(), before + 2);
      EXPECT_EQ(s->HighScore(), before + 2);
    }
  }
  EXPECT_EQ(engine::PlayerPrefs().GetString("WordsFound"), "15");
}

TEST_F(ScoreManagerTest, KeyedScoreRaisesScoreUpdatedBeforeTheHighScore) {
  auto* s = Spawn<ScoreManager>("Score").get();
  std::vector<std::string> order;
  auto a = ScoreManager::ScoreUpdated.Add([&](int v, std::string key) { order.push_back(key + "=" + std::to_string(v)); });
  auto b = ScoreManager::HighscoreUpdated.Add([&](int v) { order.push_back("high=" + std::to_string(v)); });
  s->AddScore(5, "tanks");
  // The handlers capture the local vector by reference, so they must leave the static events
  // before the test returns.
  ScoreManager::ScoreUpdated.Remove(a);
  ScoreManager::HighscoreUpdated.Remove(b);
  EXPECT_EQ(order, (std::vector<std::string>{"tanks=5", "high=5"}));
  EXPECT_EQ(engine::PlayerPrefs().GetString("tanks"), "5");
}

TEST_F(ScoreManagerTest, UnparsableTotalCountsAsZeroAndIsReportedOnce) {
  engine::PlayerPrefs().SetString("WordsFound", "twelve");
  auto* s = Spawn<ScoreManager>("Score").get();
  Frames(1);
  s->Reset();
  EXPECT_EQ(s->HighScore(), 0);
  s->AddScore(1);
  EXPECT_EQ(s->Score(), 1);
  int reports = 0;
  // Counts matching lines by adding the comparison's 0 or 1. Starting, resetting and scoring may
  // all read the bad value, yet it is reported once.
  for (const auto& line : engine::Log::Lines()) reports += line.text.find("'WordsFound' is not a whole number") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST_F(ScoreManagerTest, TotalStopsAtTheTopOfTheRange) {
  // This is the largest 32-bit int. One more would overflow, so the sum has to stop there and not
  // wrap to a negative score.
  engine::PlayerPrefs().SetString("WordsFound", "2147483647");
  auto* s = Spawn<ScoreManager>("Score").get();
  s->AddScore(1);
  EXPECT_EQ(s->Score(), 2147483647);
}

TEST_F(ScoreManagerTest, FirstInstanceWinsAndSurvivesSceneLoads) {
  auto* first = Spawn<ScoreManager>("Score").get();
  engine::Ref<ScoreManager> second = Spawn<ScoreManager>("Score2");
  EXPECT_EQ(ScoreManager::Instance(), first);
  // The duplicate is gone as soon as Spawn returns, without a frame in between, because it removes
  // itself during set-up.
  EXPECT_FALSE(second);
  engine_->RegisterScene("empty", [] {});
  ASSERT_FALSE(engine_->LoadSceneNow("empty"));
  EXPECT_EQ(ScoreManager::Instance(), first);
}

}  // namespace
