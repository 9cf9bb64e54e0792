/*
 * Checks the target choice and the simple drive as plain functions, with no scene or engine frames
 * behind them. The target tests pass lists of seekers and candidates plus a visibility callback,
 * and read back one optional candidate index per seeker. The drive tests keep the rates in a
 * SimpleDriveRates that the orders write and EaseRates moves on by a fixed time step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/simple_drive.h"
#include "battle/target_assignment.h"
#include "tests/support/case_name.h"

namespace battle {
namespace {

// A1 sets the best distance to 100. For A2 both 400 and 120 are above that, so it finds nothing
// better and ends up with A1's choice.
TEST(TargetAssignment, BestDistanceCarriesOverBetweenSeekers) {
  // A1 and A2 hunt; P is 100 from A1 and 400 from A2, F is 120 from A2.
  const std::vector<Seeker> seekers{{true, {0, 0, 0}, 1000}, {true, {500, 0, 0}, 1000}};
  const std::vector<Candidate> candidates{{false, {100, 0, 0}}, {false, {620, 0, 0}}};
  const auto got = AssignTargets(seekers, candidates, [](std::size_t, std::size_t) { return true; });
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], 0u);
  EXPECT_EQ(got[1], 0u);  // not the nearer F: the carried best distance wins
}

TEST(TargetAssignment, SkipsIneligibleDestroyedFarAndUnseen) {
  // The first seeker is not eligible. For the second, with range 50, candidate 0 is destroyed, 1
  // is 60 away and 2 is hidden by the callback, which leaves 3 at distance 30.
  const std::vector<Seeker> seekers{{false, {0, 0, 0}, 1000}, {true, {0, 0, 0}, 50}};
  const std::vector<Candidate> candidates{{true, {10, 0, 0}}, {false, {60, 0, 0}}, {false, {20, 0, 0}},
                                          {false, {30, 0, 0}}};
  const auto got = AssignTargets(seekers, candidates, [](std::size_t, std::size_t c) { return c != 2; });
  EXPECT_EQ(got[0], std::nullopt);
  EXPECT_EQ(got[1], 3u);
}

// Both candidates are 10 away, so a later one must be strictly nearer to replace an earlier one.
TEST(TargetAssignment, TiesKeepTheEarlierCandidate) {
  const std::vector<Seeker> seekers{{true, {0, 0, 0}, 1000}};
  const std::vector<Candidate> candidates{{false, {10, 0, 0}}, {false, {-10, 0, 0}}};
  EXPECT_EQ(AssignTargets(seekers, candidates, [](auto, auto) { return true; })[0], 0u);
}

// Going up gives 0.5, 1 and 1 again at the limit; going down gives 0.5, 0, -0.5 and -1. Halves are
// exact in floating point, so plain equality works.
TEST(SimpleDrive, SpeedStepsByHalvesWithinLimits) {
  float s = 0;
  for (int i = 0; i < 3; ++i) s = StepSpeedStep(s, true, false);
  EXPECT_EQ(s, 1);
  for (int i = 0; i < 4; ++i) s = StepSpeedStep(s, false, true);
  EXPECT_EQ(s, -1);
}

struct EaseCase {
  const char* what;
  float from, order;
  bool grounded;
  float seconds;  // time to reach the order (or rest, in the air)
  friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.what; }
};

class SimpleEase : public ::testing::TestWithParam<EaseCase> {};

TEST_P(SimpleEase, ReachesTheOrderInItsTime) {
  const EaseCase& c = GetParam();
  SimpleDriveRates r;
  r.currentSpeedRate = c.from;
  const float dt = 0.01f;
  int frames = 0;
  const float goal = c.grounded ? c.order : 0;
  // The loop ends only when the rate lands exactly on the goal, so easing must not overshoot. The
  // frame limit stops a rate that never arrives.
  while (r.currentSpeedRate != goal && frames < 10000) {
    r.targetSpeedRate = c.order;
    EaseRates(r, c.grounded, dt, {});
    ++frames;
  }
  EXPECT_NEAR(frames * dt, c.seconds, 0.011) << c.what;
}

// Over a full unit these times mean 0.5 per second when accelerating, 2 when braking and 0.125 in
// the air, where the order of 1 is ignored and the rate sinks to 0.
INSTANTIATE_TEST_SUITE_P(Simple, SimpleEase,
                         ::testing::Values(EaseCase{"accelerate", 0, 1, true, 2}, EaseCase{"brake", 1, 0, true, 0.5f},
                                           EaseCase{"coast in the air", 1, 1, false, 8}),
                         testsupport::ByWhat());

TEST(SimpleDrive, ReversingMirrorsTheTurnAndTurnSettles) {
  SimpleDriveRates r;
  SetPlayerOrders(r, -0.5f, true, false);
  EXPECT_EQ(r.targetTurnRate, 1);  // "Left" in reverse swings right
  // With both keys held going forward, left wins and gives -1.
  SetPlayerOrders(r, 1, true, true);
  EXPECT_EQ(r.targetTurnRate, -1);
  r.currentTurnRate = 1;
  SetPlayerOrders(r, 0, false, false);
  for (int i = 0; i < 51; ++i) EaseRates(r, true, 0.01f, {});  // 0.5 s, give or take float steps
  EXPECT_EQ(r.currentTurnRate, 0);
}

}  // namespace
}  // namespace battle
