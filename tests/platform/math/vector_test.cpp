/*
 * Pins the 2D, 3D and 4D vector types with hand-worked cases: axis handedness, signed and unsigned
 * angles in degrees, clamping, projection and stepping towards a target. Zero, tiny and opposite
 * vectors get their own cases, because a direction or turning axis cannot be derived from them in
 * the usual way.
 */
#include <gtest/gtest.h>

#include "near.h"
#include "platform/math/mathf.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace engine {
namespace {

using testing::ExpectNear;

TEST(Vector3Test, CrossFollowsLeftHandedAxes) {
  // Right (+X) cross up (+Y) is +Z, which is forward here; that choice of forward is what makes
  // the axes left-handed.
  ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  ExpectNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
}

TEST(Vector3Test, AngleIsUnsignedAndSignedAngleUsesAxis) {
  // Length does not affect the angle, so forward against forward * 5 is 0, and a zero vector gives
  // 0 rather than NaN.
  const struct {
    Vector3 from, to;
    float expected;
  } cases[] = {
      {Vector3::forward(), Vector3::right(), 90},
      {Vector3::forward(), Vector3::back(), 180},
      {Vector3::forward(), Vector3{1, 0, 1}, 45},
      {Vector3::forward(), Vector3::forward() * 5, 0},
      {Vector3::zero(), Vector3::up(), 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, 1e-3f);
  // The size of the angle matches the unsigned one; the axis only decides the sign, so left is the
  // mirror of right about up.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90, 1e-3f);
}

TEST(Vector3Test, NormalizedOfTinyIsZero) {
  // Dividing by so small a length would turn rounding noise into a full-length direction, so the
  // result is zero instead.
  EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
  ExpectNear(Vector3(0, 3, 4).normalized(), {0, 0.6f, 0.8f});
}

TEST(Vector3Test, MoveTowardsNeverOvershoots) {
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0});
  // The target is about 1.73 away, less than the step of 10, so the result is the target itself.
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 1, 1}, 10), Vector3(1, 1, 1));
}

TEST(Vector3Test, LerpClamps) {
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 2, 2}, 5), Vector3(2, 2, 2));
  ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {2, 2, 2}, 1.5f), {3, 3, 3});
}

TEST(Vector3Test, ProjectionsAndReflection) {
  // The dot product 6 over the squared length 4 is 1.5, and 1.5 * (2, 0, 0) = (3, 0, 0), so the
  // second vector need not be of unit length.
  ExpectNear(Vector3::Project({3, 4, 0}, {2, 0, 0}), {3, 0, 0});
  ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up()), {3, 0, 5});
  // The squared length is 0 here, which would otherwise lead to 0 / 0.
  EXPECT_EQ(Vector3::Project({1, 2, 3}, Vector3::zero()), Vector3::zero());
  // The dot product with the normal is -1, so twice the normal is added: (1, -1, 0) + (0, 2, 0) =
  // (1, 1, 0).
  ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0});
}

TEST(Vector3Test, ClampMagnitudeAndIndexing) {
  ExpectNear(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2});
  Vector3 v{1, 2, 3};
  // Indexing must give access to the component itself, so that this write makes the sum 1 + 2 + 7
  // = 10.
  v[2] = 7;
  EXPECT_EQ(v[0] + v[1] + v[2], 10);
}

TEST(Vector3Test, ConvertsToAndFromVector2) {
  EXPECT_EQ(Vector3(Vector2{1, 2}), Vector3(1, 2, 0));
  EXPECT_EQ(Vector3(4, 5, 6).xy(), (Vector2{4, 5}));
}

TEST(Vector3Test, SmoothDampConvergesWithoutOvershoot) {
  Vector3 value, velocity;
  const Vector3 target{3, 0, 4};
  for (int i = 0; i < 300; ++i) {
    value = Vector3::SmoothDamp(value, target, velocity, 0.25f, Mathf::Infinity, 1 / 60.0f);
    // The path starts at the origin and the target has length 5, so a longer value would mean
    // overshoot.
    ASSERT_LE(value.magnitude(), target.magnitude() + 1e-4f);
  }
  ExpectNear(value, target, 1e-3f);
}

TEST(Vector3Test, RotateTowardsTurnsByAtMostTheStep) {
  // Angle and length have separate limits: the turn stops at 30 of the 90 degrees, and the length
  // goes from 1 towards 3 by at most 1, giving 2.
  Vector3 turned = Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 3, 30, 1);
  EXPECT_NEAR(Vector3::Angle(turned, Vector3::forward()), 30, 1e-3f);
  EXPECT_NEAR(turned.magnitude(), 2, 1e-4f);
  ExpectNear(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 180, 0), Vector3::right());
  // Opposite vectors have a zero cross product and so no natural turning axis; only the size of
  // the turn is checked, not its direction.
  EXPECT_NEAR(Vector3::Angle(Vector3::RotateTowards(Vector3::forward(), Vector3::back(), 45, 0), Vector3::forward()),
              45, 1e-3f);
}

TEST(Vector2Test, AnglesAndPerpendicular) {
  EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::up()), 90, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90, 1e-3f);
  // Turning from +X towards +Y counts as positive, so the way back is -90.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90, 1e-3f);
  EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
}

TEST(Vector2Test, ArithmeticAndMoves) {
  Vector2 v{1, 2};
  v += Vector2{1, 1};
  v *= 2;
  EXPECT_EQ(v, (Vector2{4, 6}));
  EXPECT_EQ(2.0f * (Vector2{1, 2}) / 2.0f, (Vector2{1, 2}));
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 1}, 5), (Vector2{0, 1}));
  // A factor of -1 is clamped to 0 and gives the start point.
  EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 2}, -1), Vector2::zero());
  EXPECT_FLOAT_EQ(Vector2::ClampMagnitude({3, 4}, 1).magnitude(), 1);
  EXPECT_EQ(Vector2::Min({1, 5}, {3, 2}), (Vector2{1, 2}));
}

TEST(Vector4Test, BasicOps) {
  Vector4 a{1, 2, 3, 4};
  EXPECT_EQ(a + a, a * 2);
  EXPECT_FLOAT_EQ(Vector4::Dot(a, a), 30);
  // With w = 1 a 4x4 matrix applies its translation to the point.
  EXPECT_EQ(Vector4::FromPoint({1, 2, 3}).w, 1);
}

}  // namespace
}  // namespace engine
