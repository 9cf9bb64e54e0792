/*
 * Checks when the player is asked for a rating: enough finished games and enough days since the
 * first start, both remembered in preferences. Time comes from now_ through the replaced wall
 * clock, and games are counted by calling GameFinished or by raising the battle event. Start
 * spawns the request and runs a frame, so the clock must hold the intended first start before it
 * is called.
 */
#include "platform/prefs/player_prefs.h"
#include "services/battle_state_event.h"
#include "services/rating_request.h"
#include "services/wall_clock.h"
#include "services_fixture.h"

namespace {

using servicestest::ServicesTest;
using Veltro::GameState;
using Veltro::RatingRequest;

constexpr std::int64_t kDay = 24 * 3600;

class RatingRequestTest : public ServicesTest {
 protected:
  // The clock is replaced before the base set-up builds the engine, so nothing in the run sees
  // another time.
  void SetUp() override {
    Veltro::WallClock::Set([this] { return now_; });
    ServicesTest::SetUp();
  }
  void TearDown() override {
    Veltro::WallClock::Set({});
    ServicesTest::TearDown();
  }
  RatingRequest* Start() {
    RatingRequest* r = Spawn<RatingRequest>("Rating").get();
    Frames(1);
    return r;
  }
  static void FinishBattle() { Veltro::BattleGameStateChanged.Raise(GameState::GameOver, GameState::Prepare); }

  std::int64_t now_ = 1780315200;  // the first start
};

TEST_F(RatingRequestTest, AsksOnlyOnceBothFiveGamesAndThreeDaysHavePassed) {
  struct Case {
    int games;
    std::int64_t after;
    bool asks;
  };
  // Both limits are inclusive: five games and 3 * 86400 = 259200 s are enough, while four games or
  // one second less are not.
  for (const Case& c : {Case{4, 10 * kDay, false}, Case{5, 3 * kDay - 1, false}, Case{5, 3 * kDay, true},
                        Case{9, 30 * kDay, true}}) {
    SCOPED_TRACE(testing::Message() << c.games << " games, " << c.after << " s");
    // The preferences file outlives NewRun, so the count and first start of the previous case are
    // wiped before Start records new ones.
    engine::PlayerPrefs().DeleteAll();
    now_ = 1780315200;
    RatingRequest* r = Start();
    now_ += c.after;
    for (int i = 0; i < c.games; ++i) r->GameFinished();
    EXPECT_EQ(r->ShouldAsk(), c.asks);
    NewRun();
  }
}

TEST_F(RatingRequestTest, BattlesCountThroughTheBattleEventOnlyAtTheirEnd) {
  RatingRequest* r = Start();
  // The first argument is the new state and the second the old one, so pausing and resuming raise
  // the event without adding a game.
  Veltro::BattleGameStateChanged.Raise(GameState::Paused, GameState::Prepare);
  Veltro::BattleGameStateChanged.Raise(GameState::Prepare, GameState::Paused);
  FinishBattle();
  EXPECT_EQ(r->gamesFinished(), 1);
  NewRun();  // the count outlives the run, and the first start is not moved
  now_ += 5 * kDay;
  RatingRequest* again = Start();
  // One game from the earlier run and four now make five, and five days have passed since the
  // first start.
  for (int i = 0; i < 4; ++i) FinishBattle();
  EXPECT_EQ(again->gamesFinished(), 5);
  EXPECT_TRUE(again->ShouldAsk());
}

TEST_F(RatingRequestTest, LaterAsksAgainAfterAsManyGamesAndNeverAndRateEndItAcrossRuns) {
  RatingRequest* r = Start();
  now_ += 4 * kDay;
  for (int i = 0; i < 5; ++i) r->GameFinished();
  ASSERT_TRUE(r->ShouldAsk());
  // Putting the question off at five games starts another five: four more are not enough, and the
  // fifth makes it due again.
  r->Later();
  for (int i = 0; i < 4; ++i) r->GameFinished();
  EXPECT_FALSE(r->ShouldAsk());
  r->GameFinished();
  EXPECT_TRUE(r->ShouldAsk());

  for (const char* answer : {"Never", "Rate"}) {
    SCOPED_TRACE(answer);
    // Reopens the question for the next answer. In the second pass the live instance started with
    // the refusal stored, so ShouldAsk can only turn true if it looks at preferences again instead
    // of a remembered flag.
    engine::PlayerPrefs().DeleteKey(RatingRequest::kNeverKey);
    RatingRequest* live = RatingRequest::Instance();
    ASSERT_TRUE(live->ShouldAsk());
    if (std::string(answer) == "Never") live->Never();
    else live->Rate();
    EXPECT_FALSE(live->ShouldAsk());
    NewRun();
    RatingRequest* next = Start();
    for (int i = 0; i < 20; ++i) next->GameFinished();
    EXPECT_FALSE(next->ShouldAsk());
  }
  EXPECT_TRUE(engine::Log::Contains("Would open the rating page"));
}

}  // namespace
