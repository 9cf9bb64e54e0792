/*
 * Checks the aiming arithmetic as plain functions, without an engine or scene. The turret and
 * cannon steps are fed back into themselves over many iterations to test the motion as a whole,
 * while bearings, elevations and lock picking are compared with hand-computed values. An empty
 * result from a step means no movement.
 */
#include "vehicle/aim_rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vehicle {
namespace {

using engine::Vector3;

TEST(Bearing, SignFollowsTheSide) {
  EXPECT_NEAR(SignedBearing({1, 0, 1}), 45, 1e-3);
  // The height of 5 does not affect the bearing.
  EXPECT_NEAR(SignedBearing({-1, 5, 1}), -45, 1e-3);
  EXPECT_NEAR(SignedBearing({0, 0, -1}), 180, 1e-3);
  EXPECT_NEAR(SignedBearing({0, 0, 3}), 0, 1e-3);
}

TEST(Turret, AcceleratesThenSlowsIntoTheAimWithoutOvershoot) {
  const float step = 0.03f;
  float yaw = 0, rate = 0;
  const float target = 30;
  float peak = 0;
  for (int i = 0; i < 200; ++i) {
    auto s = StepTurret(target - yaw, rate, 15, 5, 0.2f, step);
    if (!s) break;
    // The rate may change by at most 0.03 / 0.2 = 0.15 per step, so reaching full rate takes seven
    // steps.
    EXPECT_LE(std::abs(s->speedRate - rate), step / 0.2f + 1e-6f);
    rate = s->speedRate;
    yaw += s->deltaYaw;
    peak = std::max(peak, rate);
  }
  EXPECT_FLOAT_EQ(peak, 1);
  EXPECT_NEAR(yaw, 30, 0.05);
  EXPECT_LE(yaw, 30.01f);
}

TEST(Turret, StandsStillWithinAHundredthAndKeepsItsRate) {
  // The bound itself counts as on target, even with a rate of 0.7 still running.
  EXPECT_FALSE(StepTurret(0.01f, 0.7f, 15, 5, 0.2f, 0.03f));
  EXPECT_TRUE(StepTurret(0.011f, 0.7f, 15, 5, 0.2f, 0.03f));
}

TEST(Cannon, TravelLimitsAndDeadBand) {
  float x = 0;
  for (int i = 0; i < 400; ++i)
    if (auto n = StepCannon(x, 30 + x, 10, 1, 15, 10, 0.03f)) x = *n;  // wants 30° up
  // The remaining error only shrinks from 30 to 15 on the way up, so it is the travel limit that
  // stops the gun.
  EXPECT_FLOAT_EQ(x, -15);
  EXPECT_FALSE(StepCannon(-3, 0.009f, 10, 1, 15, 10, 0.03f));
  // Full speed far from the aim: one step's travel.
  EXPECT_FLOAT_EQ(*StepCannon(0, -20, 10, 1, 15, 10, 0.03f), 0.3f);
}

TEST(Elevation, LineOfSight) {
  EXPECT_NEAR(LineOfSightElevation({0, 1, 0}, {0, 11, 10}), 45, 1e-3);
  EXPECT_FLOAT_EQ(LineOfSightElevation({0, 1, 0}, {0, 1, 0}), 0);
}

TEST(Elevation, BallisticLowArcLandsTheShell) {
  const float g = -9.81f, v = 50, x = 100, y = 5;
  const float angle = BallisticElevation(x, y, g, v) * 3.14159265f / 180;
  // Flight time follows from the horizontal speed; the height at that moment must equal y.
  const float t = x / (v * std::cos(angle));
  EXPECT_NEAR(v * std::sin(angle) * t + 0.5f * g * t * t, y, 0.05);
  EXPECT_LT(angle, 3.14159265f / 4);  // the flatter of the two
  // On level ground a shell at 50 reaches about 50² / 9.81 = 255, far short of 1000.
  EXPECT_EQ(BallisticElevation(1000, 0, g, 50), 45);  // out of reach
  EXPECT_NEAR(BallisticElevation(10, 10, 0, 50), 45, 1e-3);  // no gravity: the sight line
}

TEST(Elevation, PitchCorrectionUndoesATiltedTurret) {
  EXPECT_NEAR(PitchCorrection(Vector3(0, 1, 1).normalized()), -45, 1e-3);
  EXPECT_NEAR(PitchCorrection({0, 0, 1}), 0, 1e-6);
}

TEST(LockPick, NearestOnTheWantedSideElseFarthestOnTheOther) {
  const std::vector<std::optional<float>> b{-30.0f, -10.0f, std::nullopt, 20.0f, 60.0f};
  // From bearing 0, the nearest to the left is -10 at index 1, and to the right 20 at index 3. The
  // empty entry is skipped but keeps its index.
  EXPECT_EQ(PickLockTarget(b, 0, true), 1u);
  EXPECT_EQ(PickLockTarget(b, 0, false), 3u);
  EXPECT_EQ(PickLockTarget(b, -30, true), 0u);  // equal bearing counts as that side
  // Nothing to the left of −40: wraps to the farthest right.
  EXPECT_EQ(PickLockTarget(b, -40, true), 4u);
  EXPECT_EQ(PickLockTarget(std::vector<std::optional<float>>{}, 0, true), std::nullopt);
}

}  // namespace
}  // namespace vehicle
