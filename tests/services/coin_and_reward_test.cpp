/*
 * Checks the coin balance and the timed reward, both of which live in preferences and must survive
 * a new run. The wall clock is replaced by a function that returns now_, so a test moves time by
 * assigning that field. Runs are separated by NewRun, after which a newly spawned component has
 * only the stored values to go by.
 */
#include "platform/math/random.h"
#include "services/coin_manager.h"
#include "services/daily_reward_controller.h"
#include "services/wall_clock.h"
#include "services_fixture.h"

namespace {

using servicestest::ServicesTest;
using Veltro::CoinManager;
using Veltro::DailyRewardController;

class CoinAndRewardTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Veltro::WallClock::Set([this] { return now_; });
  }
  // Drops the clock function while the fixture still exists, since the function captures this.
  void TearDown() override {
    Veltro::WallClock::Set({});
    ServicesTest::TearDown();
  }
  // 2026-06-01 12:00:00 UTC
  std::int64_t now_ = 1780315200;
};

TEST_F(CoinAndRewardTest, CoinsPersistAcrossRunsAndMayGoNegative) {
  auto* coins = Spawn<CoinManager>("Coins").get();
  // Assigned after Spawn but before the first frame, which is still early enough for the manager
  // to start from it.
  coins->initialCoins = 40;
  Frames(1);
  EXPECT_EQ(coins->Coins(), 40);
  std::vector<int> seen;
  auto token = CoinManager::CoinsUpdated.Add([&](int v) { seen.push_back(v); });
  coins->AddCoins(25);
  coins->RemoveCoins(100);
  CoinManager::CoinsUpdated.Remove(token);
  // Handlers receive the new balance, not the change: 40 + 25 = 65, then 65 - 100 = -35.
  EXPECT_EQ(seen, (std::vector<int>{65, -35}));

  NewRun();
  auto* again = Spawn<CoinManager>("Coins").get();
  // The starting amount applies only when no balance is stored, so the saved -35 wins over this
  // 40.
  again->initialCoins = 40;
  Frames(1);
  EXPECT_EQ(again->Coins(), -35);
}

TEST_F(CoinAndRewardTest, RewardDueOnAFreshDeviceThenEverySixHours) {
  auto* reward = Spawn<DailyRewardController>("Reward").get();
  EXPECT_TRUE(reward->CanRewardNow());
  reward->ResetNextRewardTime();  // granted at 12:00

  struct Step {
    std::int64_t after;
    bool due;
  };
  // Six hours are 21600 s, so the stored time is 1780315200 + 21600 = 1780336800. The reward is
  // due at exactly that second and not one second earlier.
  for (const Step& s : {Step{0, false}, Step{6 * 3600 - 1, false}, Step{6 * 3600, true}, Step{7 * 3600, true}}) {
    SCOPED_TRACE(s.after);
    NewRun();  // the stored time is read back by a later run
    now_ = 1780315200 + s.after;
    auto* r = Spawn<DailyRewardController>("Reward").get();
    EXPECT_EQ(r->CanRewardNow(), s.due);
    EXPECT_EQ(r->NextRewardTime(), 1780315200 + 6 * 3600);
    now_ = 1780315200;
  }
  EXPECT_EQ(engine::PlayerPrefs().GetString(DailyRewardController::kNextRewardKey), "1780336800");
}

TEST_F(CoinAndRewardTest, UnparsableRewardTimeMeansARewardIsDue) {
  engine::PlayerPrefs().SetString(DailyRewardController::kNextRewardKey, "2026-06-01T18:00");
  auto* r = Spawn<DailyRewardController>("Reward").get();
  EXPECT_TRUE(r->CanRewardNow());
  EXPECT_TRUE(r->CanRewardNow());
  // Two queries give a single warning, so asking again each frame would not flood the log.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u);
  // Nothing is overwritten until a reward is actually granted.
  EXPECT_EQ(engine::PlayerPrefs().GetString(DailyRewardController::kNextRewardKey), "2026-06-01T18:00");
}

TEST_F(CoinAndRewardTest, RandomRewardReachesBothEnds) {
  auto* r = Spawn<DailyRewardController>("Reward").get();
  // A fixed seed makes the draws repeatable. The range 20 to 50 has 31 values, so 2000 draws leave
  // ample room to meet both ends.
  engine::Rand::InitState(3);
  bool low = false, high = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = r->GetRandomReward();
    ASSERT_GE(v, 20);
    ASSERT_LE(v, 50);
    low |= v == 20;
    high |= v == 50;
  }
  EXPECT_TRUE(low && high);
}

TEST_F(CoinAndRewardTest, LaterDuplicateRewardControllerLeavesAtTheEndOfTheFrame) {
  auto* first = Spawn<DailyRewardController>("Reward").get();
  // The duplicate's Ref stays valid until the frame ends and only then reads as null, so code
  // running in the same frame can still reach it.
  engine::Ref<DailyRewardController> second = Spawn<DailyRewardController>("Reward2");
  EXPECT_TRUE(second);
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(DailyRewardController::Instance(), first);
}

}  // namespace
