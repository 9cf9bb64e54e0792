#include "platform/math/curve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimationCurveTest, EmptyAndSingleKey) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(3), 0);
  AnimationCurve one;
  one.AddKey(2, 7);
  EXPECT_EQ(one.Evaluate(-5), 7);
  EXPECT_EQ(one.Evaluate(50), 7);
}

TEST(AnimationCurveTest, LinearInterpolatesAndClamps) {
  AnimationCurve c = AnimationCurve::Linear(1, 10, 3, 20);
  const struct {
    float t, expected;
  } cases[] = {{0, 10}, {1, 10}, {2, 15}, {2.5f, 17.5f}, {3, 20}, {9, 20}};
  for (const auto& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.expected) << k.t;
}

TEST(AnimationCurveTest, EaseInOutIsFlatAtTheEnds) {
  AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
  EXPECT_LT(c.Evaluate(0.1f), 0.1f);
  EXPECT_GT(c.Evaluate(0.9f), 0.9f);
}

TEST(AnimationCurveTest, ConstantIsConstant) {
  AnimationCurve c = AnimationCurve::Constant(0, 4, 2.5f);
  for (float t : {-1.0f, 0.0f, 1.3f, 4.0f, 8.0f}) EXPECT_FLOAT_EQ(c.Evaluate(t), 2.5f);
}

TEST(AnimationCurveTest, SmoothUsesExplicitTangents) {
  AnimationCurve c;
  c.AddKey(Keyframe{0, 0, 0, 1});
  c.AddKey(Keyframe{1, 1, 1, 0});
  // Tangents equal to the chord slope make the Hermite segment a straight line.
  EXPECT_NEAR(c.Evaluate(0.25f), 0.25f, 1e-6f);
  c.keys[0].outTangent = 4;
  EXPECT_GT(c.Evaluate(0.25f), 0.25f);
}

TEST(AnimationCurveTest, AutoTangentsFollowNeighbours) {
  AnimationCurve c;
  // Added out of order: keys must end up sorted.
  c.AddKey(2, 2);
  c.AddKey(0, 0);
  c.AddKey(1, 1);
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c.keys[1].time, 1);
  // The middle key's slope is 1 and the ends are flat, so the curve passes through keys smoothly.
  EXPECT_FLOAT_EQ(c.Evaluate(1), 1);
  EXPECT_LT(c.Evaluate(0.5f), 0.5f);
  EXPECT_GT(c.Evaluate(1.5f), 1.5f);
  float a = c.Evaluate(1 - 1e-3f), b = c.Evaluate(1 + 1e-3f);
  EXPECT_NEAR((b - a) / 2e-3f, 1, 1e-2f);
}

TEST(AnimationCurveTest, LinearModeIgnoresTangents) {
  AnimationCurve c;
  c.mode = CurveKeyMode::Linear;
  c.AddKey(Keyframe{0, 0, 5, 5});
  c.AddKey(Keyframe{2, 4, -5, -5});
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);
}

}  // namespace
}  // namespace engine
