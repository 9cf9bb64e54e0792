/*
 * Pins the rotation conventions by turning known vectors and checking where they land: Euler
 * angles are in degrees and applied Z, then X, then Y, and the right-hand factor of a product acts
 * first. Two tests are stricter than the shared tolerance. One wants Euler to equal the product of
 * its three axis turns bit for bit, the other measures eulerTurnY against eulerAngles in double
 * precision over many random rotations. A zero direction or axis must give the identity.
 */
#include "platform/math/quaternion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "near.h"
#include "platform/math/mathf.h"

namespace engine {
namespace {

using testing::ExpectNear;

TEST(QuaternionTest, AxisConventions) {
  const struct {
    Vector3 euler, input, expected;
  } cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw right
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},   // pitch down
      {{0, 0, 90}, Vector3::right(), Vector3::up()},       // roll
      {{0, 0, 0}, Vector3{1, 2, 3}, Vector3{1, 2, 3}},
  };
  for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  Quaternion q = Quaternion::Euler(30, 40, 50);
  Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(50, Vector3::forward());
  // Three different components, so that a wrong order of turns cannot pass through symmetry.
  Vector3 v{0.3f, -0.5f, 0.8f};
  ExpectNear(q * v, composed * v);
  // Roll first, then pitch: +X rolled to +Y, then pitched 90 about X goes to +Z.
  ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward());
}

TEST(QuaternionTest, EulerIsTheProductOfItsThreeTurnsToTheLastBit) {
  // Zero and negative zero angles are included because a shortcut that leaves out a zero turn
  // could match the full product in value and still get the sign of a zero wrong.
  const Vector3 cases[] = {{0, 0, 0}, {0, 37.5f, 0}, {-12, 0, 0}, {0, 0, 200}, {-0.0f, 90, -0.0f}, {10, -0.0f, 0}, {5, 6, 7}};
  for (const Vector3& e : cases) {
    const Quaternion product = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                               Quaternion::AngleAxis(e.z, Vector3::forward());
    const Quaternion euler = Quaternion::Euler(e);
    // Float comparison treats -0 and +0 as equal, so the sign bits are compared separately.
    for (auto [a, b] : {std::pair{euler.x, product.x}, {euler.y, product.y}, {euler.z, product.z}, {euler.w, product.w}})
      EXPECT_TRUE(a == b && std::signbit(a) == std::signbit(b)) << e.x << " " << e.y << " " << e.z << ": " << a << " vs " << b;
  }
}

TEST(QuaternionTest, EulerAnglesReadBackIn0To360) {
  // Angles come back wrapped, so -10 reads as 350 and 370 as 10. The inputs keep X within 90
  // degrees of level, since past that another set of three angles describes the same rotation and
  // could be read back instead.
  const struct {
    Vector3 in, out;
  } cases[] = {
      {{-10, 370, 0}, {350, 10, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{0, -90, 0}, {0, 270, 0}},
      {{45, 180, -45}, {45, 180, 315}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.in).eulerAngles(), c.out, 2e-3f);
}

TEST(QuaternionTest, EulerAnglesAtStraightDownStillDescribeTheRotation) {
  // With X at 90, the Y and Z turns share one line and only their combined effect can be
  // recovered. The test therefore compares a rotated vector and does not expect 30 and 20 back.
  Quaternion q = Quaternion::Euler(90, 30, 20);
  Vector3 e = q.eulerAngles();
  EXPECT_NEAR(e.x, 90, 1e-2f);
  Vector3 v{0.2f, 0.7f, -0.4f};
  ExpectNear(Quaternion::Euler(e) * v, q * v, 1e-3f);
}

// Radians between two orientations, worked out in double so that float roundings show.
double RadiansBetween(Quaternion a, Quaternion b) {
  // A quaternion and its negation are the same orientation; flipping the sign when the dot product
  // is negative measures the shorter way between them.
  const double sign = Quaternion::Dot(a, b) < 0 ? -1 : 1;
  const double dx = a.x - sign * b.x, dy = a.y - sign * b.y, dz = a.z - sign * b.z, dw = a.w - sign * b.w;
  // Unit quaternions that are an angle A apart differ by a chord of 2 * sin(A / 4), hence 4 *
  // asin(chord / 2). This stays precise for tiny angles, where acos of a dot product near 1 would
  // not. The min keeps rounding from pushing the argument above 1, which would give NaN.
  return 4 * std::asin(std::min(1.0, std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw) / 2));
}

TEST(QuaternionTest, EulerTurnYIsTheTurnByTheYOfEulerAngles) {
  // The picked cases cover looking straight down and straight up (X at 90 and -90), Z at or near a
  // half turn, Y just beside a full turn, and a quaternion that is not of unit length.
  std::vector<Quaternion> cases = {
      Quaternion::identity(),         Quaternion::Euler(10, 20, 30),   Quaternion::Euler(-10, 370, 0),
      Quaternion::Euler(90, 30, 20),  Quaternion::Euler(-90, 200, 5),  Quaternion::Euler(0.004f, 123.4f, 179.99f),
      Quaternion::Euler(0, 180, 0),   Quaternion::Euler(0, -0.001f, 0), Quaternion::Euler(3, 359.9999f, 180),
      Quaternion{0.1f, 2, -0.3f, 1},  // not normalised
  };
  // The fixed seed makes a failure repeatable with the same standard library.
  std::mt19937 random(5);
  std::uniform_real_distribution<float> unit(-1, 1);
  for (int i = 0; i < 100000; ++i) cases.push_back(Quaternion{unit(random), unit(random), unit(random), unit(random)}.normalized());
  double worst = 0;
  for (const Quaternion& q : cases) {
    const Quaternion turn = q.eulerTurnY();
    // A turn about Y alone has no x or z part, so these must be exactly zero, not just small.
    EXPECT_TRUE(turn.x == 0 && turn.z == 0) << q.x << " " << q.y << " " << q.z << " " << q.w;
    // Only the largest error is kept and checked once after the loop, so a failure reports the
    // worst case instead of thousands of lines.
    worst = std::max(worst, RadiansBetween(turn, Quaternion::AngleAxis(q.eulerAngles().y, Vector3::up())));
  }
  EXPECT_LT(worst, 2e-6);
  // No Y turn is the identity to the bit, as AngleAxis(0, up) is.
  const Quaternion none = Quaternion::Euler(20, 0, -30).eulerTurnY();
  EXPECT_TRUE(none == Quaternion::identity() && !std::signbit(none.y));
}

TEST(QuaternionTest, CompositionAppliesRightHandSideFirst) {
  Quaternion yaw = Quaternion::Euler(0, 90, 0);
  Quaternion pitch = Quaternion::Euler(90, 0, 0);
  // Pitch forward down to -Y, yaw leaves it there.
  ExpectNear((yaw * pitch) * Vector3::forward(), Vector3::down());
  // Yaw forward to +X, pitch about X leaves it there.
  ExpectNear((pitch * yaw) * Vector3::forward(), Vector3::right());
}

TEST(QuaternionTest, LookRotationMapsForwardAndKeepsUp) {
  const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, -0.3f, 2}};
  for (Vector3 d : directions) {
    Quaternion q = Quaternion::LookRotation(d);
    ExpectNear(q * Vector3::forward(), d.normalized());
    EXPECT_NEAR((q * Vector3::right()).y, 0, 1e-4f);  // no roll
    EXPECT_GT((q * Vector3::up()).y, 0);
  }
  // Looking straight up leaves the view direction parallel to world up, so their cross product
  // gives no sideways axis. Forward must still map correctly; the roll is left open here.
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, FromToRotation) {
  const struct {
    Vector3 from, to;
  } cases[] = {{Vector3::forward(), Vector3::right()}, {Vector3::up(), {1, 1, 0}}, {Vector3::forward(), Vector3::back()}};
  // Targets need not be of unit length, as (1, 1, 0) shows. Forward to back is the hard case:
  // opposite vectors fix no single turning axis, so only the landing point is checked.
  for (const auto& c : cases) ExpectNear(Quaternion::FromToRotation(c.from, c.to) * c.from, c.to.normalized());
}

TEST(QuaternionTest, InverseUndoes) {
  Quaternion q = Quaternion::Euler(12, 34, 56);
  Vector3 v{1, 2, 3};
  ExpectNear(Quaternion::Inverse(q) * (q * v), v);
}

TEST(QuaternionTest, AngleSlerpAndRotateTowards) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), a), 45, 1e-3f);
  // The blend factor is clamped in both functions: 2 ends on b, and -1 below stays on a.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 2), b), 0, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, -1), a), 0, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30), a), 30, 1e-2f);
  // Only 90 degrees remain, so a step of 300 must stop at b.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 300), b), 0, 1e-3f);
}

TEST(QuaternionTest, ToAngleAxisRoundTrips) {
  float degrees = 0;
  Vector3 axis;
  // The axis has length 2 on purpose: it must be normalised on the way in for the angle to survive
  // and the axis to read back as unit up.
  Quaternion::AngleAxis(70, {0, 2, 0}).ToAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 70, 1e-3f);
  ExpectNear(axis, Vector3::up());
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

}  // namespace
}  // namespace engine
