/*
 * Checks the arithmetic behind a shell hit and a tank's durability, without a scene. ShellDamage
 * turns velocity and surface normal into damage, ApplyDamage and ApplyRecovery return the new
 * durability for the caller to store, and the remaining functions judge or print a state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/support/case_name.h"
#include "vehicle/durability.h"
#include "vehicle/shell_impact.h"

namespace vehicle {
namespace {

using engine::Vector3;

// Only the direction of the velocity matters, not its length: (250, 0, 250) has a speed of about
// 354, yet deals 100 × cos 45° = 70.71.
struct ImpactCase {
  const char* what;
  Vector3 velocity, normal;
  float multiplier, damage;
  friend void PrintTo(const ImpactCase& c, std::ostream* os) { *os << c.what; }
};

class Impact : public ::testing::TestWithParam<ImpactCase> {};

TEST_P(Impact, DamageFollowsTheAngle) {
  const ImpactCase& c = GetParam();
  EXPECT_NEAR(ShellDamage(100, c.velocity, c.normal, c.multiplier), c.damage, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Shell, Impact,
                         ::testing::Values(ImpactCase{"head on", {0, 0, 250}, {0, 0, -1}, 1, 100},
                                           ImpactCase{"45 degrees", {250, 0, 250}, {0, 0, -1}, 1, 70.71f},
                                           ImpactCase{"grazing", {1, 0, 0}, {0, 0, -1}, 1, 0},
                                           ImpactCase{"double multiplier", {0, 0, 250}, {0, 0, -1}, 2, 200}),
                         testsupport::ByWhat());

TEST(Durability, ClampsAndReportsTheDestroyingHitOnly) {
  float d = 300;
  for (int hit = 1; hit <= 3; ++hit) {
    const DamageOutcome o = ApplyDamage(d, 100, 300);
    // 300 falls to 200, 100 and then 0, so only the third hit reports destruction.
    EXPECT_EQ(o.destroyed, hit == 3);
    d = o.durability;
  }
  EXPECT_EQ(ApplyDamage(50, 80, 300).durability, 0);
  EXPECT_EQ(ApplyRecovery(250, 100, 300), 300);
  // The limit is 0.3 × 300 = 90, which lies between 95 and 85.
  EXPECT_FALSE(IsBadlyHit(95, 300, 0.3f));
  EXPECT_TRUE(IsBadlyHit(85, 300, 0.3f));
}

TEST(Durability, RollOverPastNinetyEitherWay) {
  EXPECT_FALSE(IsRolledOver(89));
  EXPECT_TRUE(IsRolledOver(91));
  EXPECT_TRUE(IsRolledOver(269));  // −91 read back in 0 … 360
  EXPECT_FALSE(IsRolledOver(271));
}

TEST(Durability, RollOverByRotationAgreesWithTheEulerRoll) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> degrees(0, 360);
  std::uniform_real_distribution<float> near(-0.2f, 0.2f);
  // Any rotation, and rolls at a hair either side of 90 and 270, with pitches up to straight up or down.
  for (int i = 0; i < 20000; ++i) {
    // Odd rounds draw any roll; even ones alternate between 270 and 90, give or take 0.2. The
    // fixed seed makes a failure repeatable.
    const float roll = i % 2 ? degrees(random) : (i % 4 ? 90.0f : 270.0f) + near(random);
    const float pitch = i % 3 ? degrees(random) : 90.0f + near(random);
    const engine::Quaternion q = engine::Quaternion::Euler(pitch, degrees(random), roll);
    ASSERT_EQ(IsRolledOver(q), IsRolledOver(q.eulerAngles().z)) << pitch << " " << roll;
  }
}

TEST(Durability, TextInGeneralFormat) {
  EXPECT_EQ(DurabilityText(150, 300), "150/300");
  EXPECT_EQ(DurabilityText(87.5f, 300), "87.5/300");
}

}  // namespace
}  // namespace vehicle
