/*
 * Pins down the rules that turn player and AI input into left and right track rates, along with a
 * wheel's spin cap and the parking brake. The rate functions go straight from input to result,
 * while StepSpeedCommand takes the previous command and StepParkingBrake updates a flag and a lag
 * that its caller keeps. Those two are therefore tested as sequences, where each call builds on
 * the ones before it.
 */
#include "vehicle/drive_rates.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace vehicle {
namespace {

TEST(SpeedCommand, PressesStepOneNotchWithinLimits) {
  float v = 0;
  for (int i = 0; i < 3; ++i) v = StepSpeedCommand(v, true, false);
  EXPECT_EQ(v, 1);
  v = StepSpeedCommand(v, false, true);
  EXPECT_EQ(v, 0);
  v = StepSpeedCommand(v, false, true);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(StepSpeedCommand(0, true, true), 1);  // "Up" wins a frame with both
}

// The two sides carry opposite signs when driving straight: forward is left -1 and right 1. Equal
// signs pivot the tank. In a brake turn the inner track stops and the outer one runs at 1.2.
struct RatesCase {
  const char* what;
  float vertical, horizontal;
  float left, right;
  friend void PrintTo(const RatesCase& c, std::ostream* os) { *os << c.what; }
};

class TouchRates : public ::testing::TestWithParam<RatesCase> {};

TEST_P(TouchRates, MatchTheTrackRule) {
  const RatesCase& c = GetParam();
  const TrackRates r = TouchDriveRates(c.vertical, c.horizontal, 0.8f, 1.2f);
  EXPECT_FLOAT_EQ(r.left, c.left) << c.what;
  EXPECT_FLOAT_EQ(r.right, c.right) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Drive, TouchRates,
                         ::testing::Values(RatesCase{"forward", 1, 0, -1, 1}, RatesCase{"brake turn right", 1, 1, -1.2f, 0},
                                           RatesCase{"brake turn left", 1, -1, 0, 1.2f},
                                           RatesCase{"reverse with right held", -1, 1, 1.2f, 0},
                                           RatesCase{"pivot right", 0, 1, -0.8f, -0.8f},
                                           RatesCase{"pivot left", 0, -1, 0.8f, 0.8f},
                                           RatesCase{"stop", 0, 0, 0, 0}),
                         testsupport::ByWhat());

TEST(AIRates, PivotIsAsymmetricWithDefaults) {
  EXPECT_FLOAT_EQ(AIDriveRates(0, 1, 0.8f, 1.2f).left, -1);
  EXPECT_FLOAT_EQ(AIDriveRates(0, -1, 0.8f, 1.2f).right, 0.8f);
  // Half a turn while moving leaves the inner track at 0.5, where the full touch turn above stops
  // it.
  const TrackRates moving = AIDriveRates(1, 0.5f, 0.8f, 1.2f);
  EXPECT_FLOAT_EQ(moving.left, -1.2f);
  EXPECT_FLOAT_EQ(moving.right, 0.5f);
}

TEST(WheelSpin, CapIsSpeedOverRadius) { EXPECT_NEAR(WheelMaxAngularVelocity(7, 0.5f), 14, 1e-4); }

TEST(ParkingBrakeRule, SetsAfterMoreThanHalfASecondOfStillnessCountingEarlierTime) {
  bool flag = false;
  float lag = 0;
  const float step = 0.03f;
  // Rolling too fast: nothing gathers.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(StepParkingBrake(flag, lag, false, 0.6f, 0, step), BrakeAction::None);
  EXPECT_EQ(lag, 0);
  int steps = 0;
  for (; steps < 10; ++steps) StepParkingBrake(flag, lag, false, 0.1f, 0, step);
  // A bump in between keeps the time gathered so far.
  StepParkingBrake(flag, lag, false, 0.9f, 0, step);
  BrakeAction last = BrakeAction::None;
  // The ten steps before the bump gathered 0.30 s, so seven more are needed; 16 steps would give
  // only 0.48 s.
  for (; last != BrakeAction::Set; ++steps) last = StepParkingBrake(flag, lag, false, 0.1f, 0.1f, step);
  EXPECT_EQ(steps, 17);  // 17 × 0.03 = 0.51 s
  EXPECT_TRUE(flag);
  // Once the brake is set, a further still step reports None; one of the two speeds at 0.6 is
  // enough to release it.
  EXPECT_EQ(StepParkingBrake(flag, lag, false, 0.4f, 0.4f, step), BrakeAction::None);
  EXPECT_EQ(StepParkingBrake(flag, lag, false, 0.4f, 0.6f, step), BrakeAction::Release);
  EXPECT_FALSE(flag);
  EXPECT_EQ(lag, 0);
}

TEST(ParkingBrakeRule, AnyCommandReleasesEveryStep) {
  bool flag = false;
  float lag = 0;
  // 20 × 0.03 = 0.6 s, enough to set the brake.
  for (int i = 0; i < 20; ++i) StepParkingBrake(flag, lag, false, 0, 0, 0.03f);
  ASSERT_TRUE(flag);
  EXPECT_EQ(StepParkingBrake(flag, lag, true, 0, 0, 0.03f), BrakeAction::Release);
  EXPECT_EQ(StepParkingBrake(flag, lag, true, 0, 0, 0.03f), BrakeAction::Release);
  EXPECT_FALSE(flag);
}

}  // namespace
}  // namespace vehicle
