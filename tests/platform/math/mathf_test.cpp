/*
 * Pins the scalar helpers with small hand-worked cases: angles in degrees, clamped and unclamped
 * interpolation, stepping, rounding and damped smoothing. The smoothing tests run like a frame
 * loop: the caller holds the velocity, and it has to be carried along with the value from one call
 * to the next.
 */
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct AngleCase {
  float current, target, expected;
};

TEST(MathfTest, DeltaAngleIsShortestSignedTurn) {
  // Results lie above -180 and up to 180: 0 to 190 is a turn of -170, while an exact half turn
  // comes out as +180. Whole turns drop out, so 720 to 45 is 45.
  const AngleCase cases[] = {
      {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 190, -170}, {720, 45, 45}, {-90, 90, 180}, {30, 30, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
  }
}

TEST(MathfTest, LerpClampsTButUnclampedDoesNot) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 3), 4);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 2), 6);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 5), 1);
  // An empty range gives 0, where the plain formula would divide by zero.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0);
}

TEST(MathfTest, LerpAngleGoesTheShortWay) {
  // The result is not wrapped: half of the +20 turn added to 350 is 360, not 0.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0, 1e-4f);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
  const struct {
    float current, target, step, expected;
  } cases[] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {-1, -2, 5, -2}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.step), c.expected);
}

TEST(MathfTest, MoveTowardsAngleTakesShortestRouteAndStops) {
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
  // The step of 50 exceeds the 20 degrees left, so the target comes back as it was given, 10 and
  // not 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10, 1e-4f);
}

TEST(MathfTest, RepeatAndPingPong) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
  EXPECT_FLOAT_EQ(Mathf::Repeat(360, 360), 0);
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
  // With length 2 the wave repeats every 4: 5 wraps to 1 on the rising half, while 3 lies on the
  // falling half, 4 - 3 = 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
  EXPECT_EQ(Mathf::Sign(0), 1);
  EXPECT_EQ(Mathf::Sign(-0.5f), -1);
}

TEST(MathfTest, RoundingHelpers) {
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
  EXPECT_EQ(Mathf::RoundToInt(2.4f), 2);
  EXPECT_EQ(Mathf::RoundToInt(-2.6f), -3);
}

TEST(MathfTest, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershootOnStep) {
  float value = 0, velocity = 0, previous = 0;
  for (int i = 0; i < 300; ++i) {
    value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(value, 10.0f);
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10, 1e-3f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
  float value = 0, velocity = 0;
  const float dt = 0.1f;
  for (int i = 0; i < 10; ++i) {
    float next = Mathf::SmoothDamp(value, 1000, velocity, 0.1f, 5, dt);
    // A top speed of 5 allows 0.5 per step of 0.1 s; the extra 1e-4 absorbs float rounding.
    EXPECT_LE(next - value, 5 * dt + 1e-4f);
    value = next;
  }
}

TEST(MathfTest, SmoothDampWithZeroTimeStepStaysFinite) {
  float velocity = 0;
  EXPECT_FLOAT_EQ(Mathf::SmoothDamp(3, 3, velocity, 0.2f, Mathf::Infinity, 0), 3);
  // A velocity worked out as distance over time would be 0 / 0 here, and a NaN would spoil each
  // later call that is handed it.
  EXPECT_TRUE(std::isfinite(velocity));
}

TEST(MathfTest, SmoothDampAngleCrossesZero) {
  float value = 350, velocity = 0;
  for (int i = 0; i < 300; ++i) value = Mathf::SmoothDampAngle(value, 10, velocity, 0.2f, Mathf::Infinity, 1 / 60.0f);
  // The value ends near 370, so it is compared as a direction, not as a number.
  EXPECT_NEAR(Mathf::DeltaAngle(value, 10), 0, 1e-3f);
  EXPECT_GT(value, 350);  // took the 20 degree route up through 360, not back down
}

}  // namespace
}  // namespace engine
