// The wheel stabiliser's quick guess never contradicts the exact Euler-angle test,
// and is sure of every wheel that is plainly true or plainly wobbling; a wheel it puts
// back on its axle keeps its spin.
#include "vehicle/wheel_wobble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/math/mathf.h"
#include "tests/support/case_name.h"

namespace vehicle {
namespace {

using engine::Quaternion;
using engine::Vector3;

struct TiltCase {
  const char* what;
  Vector3 tilt;     // the wheel's X and Z as built
  bool shallow;     // the guess must be sure away from the threshold
  friend void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.what; }
};

class WheelWobble : public ::testing::TestWithParam<TiltCase> {};

TEST_P(WheelWobble, GuessAgreesWithTheEulerTestAndIsSureAwayFromTheThreshold) {
  const TiltCase& c = GetParam();
  const Quaternion tilt = Quaternion::AngleAxis(c.tilt.x, Vector3::right()) * Quaternion::AngleAxis(c.tilt.z, Vector3::forward());
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1, 1);
  std::uniform_real_distribution<float> spinDegrees(0, 360);
  std::uniform_real_distribution<float> logDegrees(-5, 1.5f);  // 0.00001° … 30°
  // As the wheel reads them when it wakes: its built rotation, a spin about the axle included.
  const Vector3 initialAngles = (Quaternion::AngleAxis(spinDegrees(random), Vector3::up()) * tilt).eulerAngles();
  const Vector3 trueUp = AxleUp(tilt);
  int unsure = 0;
  for (int i = 0; i < 20000; ++i) {
    const float wobble = std::pow(10.0f, logDegrees(random));
    const Vector3 axis{unit(random), unit(random), unit(random)};
    const Quaternion rotation = Quaternion::AngleAxis(spinDegrees(random), Vector3::up()) * tilt * Quaternion::AngleAxis(wobble, axis);
    // How far the wobble tips the axle: only the part of its axis across the axle counts.
    const double along = Vector3::Dot(axis.normalized(), trueUp);
    const double tipped = 2 * std::asin(std::sin(wobble * engine::Mathf::Deg2Rad / 2) * std::sqrt(1 - along * along)) * engine::Mathf::Rad2Deg;
    const bool exact = Wobbles(rotation.eulerAngles(), initialAngles);
    const WobbleGuess guess = GuessWobble(AxleUp(rotation), trueUp);
    if (guess == WobbleGuess::Unsure) {
      ++unsure;
      if (c.shallow) {
        EXPECT_TRUE(tipped > 0.003 && tipped < 0.03) << tipped << "° left unsure";
      }
      continue;
    }
    ASSERT_EQ(guess == WobbleGuess::Wobbles, exact) << tipped << "° tipped";
  }
  if (!c.shallow) {
    EXPECT_EQ(unsure, 20000);
  }
}

TEST_P(WheelWobble, AWheelSpunAboutItsAxleAfterItsTiltReadsTrue) {
  const TiltCase& c = GetParam();
  const Quaternion tilt = Quaternion::AngleAxis(c.tilt.x, Vector3::right()) * Quaternion::AngleAxis(c.tilt.z, Vector3::forward());
  const Vector3 trueUp = AxleUp(tilt);
  ASSERT_EQ(SpinsStayTrue(trueUp), c.shallow);
  if (!c.shallow) return;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> spinDegrees(-720, 720);
  const Vector3 initialAngles = tilt.eulerAngles();
  for (int i = 0; i < 20000; ++i) {
    // As the stabiliser writes it, and the transform keeps it.
    const Quaternion spun = (Quaternion::AngleAxis(spinDegrees(random), Vector3::up()) * tilt).normalized();
    ASSERT_EQ(GuessWobble(AxleUp(spun), trueUp), WobbleGuess::True);
    ASSERT_FALSE(Wobbles(spun.eulerAngles(), initialAngles));
  }
}

TEST_P(WheelWobble, AStraightenedWheelKeepsItsSpinAndReadsTrue) {
  const TiltCase& c = GetParam();
  const Quaternion tilt = Quaternion::AngleAxis(c.tilt.x, Vector3::right()) * Quaternion::AngleAxis(c.tilt.z, Vector3::forward());
  const Vector3 initialAngles = tilt.eulerAngles();
  std::mt19937 random(13);
  std::uniform_real_distribution<float> unit(-1, 1);
  std::uniform_real_distribution<float> spinDegrees(-720, 720);
  std::uniform_real_distribution<float> logDegrees(-3, 1.5f);  // 0.001° … 30°
  for (int i = 0; i < 20000; ++i) {
    const Vector3 axis{unit(random), unit(random), unit(random)};
    const Quaternion rotation = Quaternion::AngleAxis(spinDegrees(random), Vector3::up()) * tilt *
                                Quaternion::AngleAxis(std::pow(10.0f, logDegrees(random)), axis);
    // As the transform keeps it.
    const Vector3 straightened = Straightened(rotation, tilt).normalized().eulerAngles();
    ASSERT_FALSE(Wobbles(straightened, initialAngles)) << straightened.x << " " << straightened.z;
    ASSERT_LT(std::fabs(engine::Mathf::DeltaAngle(straightened.y, rotation.eulerAngles().y)), 2e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Wheels, WheelWobble,
                         ::testing::Values(TiltCase{"left wheel", {0, 0, 0}, true}, TiltCase{"right wheel", {0, 0, 180}, true},
                                           TiltCase{"cambered", {12, 0, -25}, true},
                                           TiltCase{"on its side", {0, 0, 90}, true},
                                           TiltCase{"steep", {60, 0, 10}, false}),
                         testsupport::ByWhat());

TEST(WheelWobbleTest, TheExactTestWrapsAroundAndTakesOnlyXAndZ) {
  EXPECT_FALSE(Wobbles({359.995f, 123, 180.005f}, {0, 0, 180}));
  EXPECT_TRUE(Wobbles({0.02f, 0, 0}, {0, 90, 0}));
  EXPECT_TRUE(Wobbles({0, 0, 179.98f}, {0, 0, 180}));
  EXPECT_FALSE(Wobbles({0, 270, 0}, {0, 10, 0}));
}

}  // namespace
}  // namespace vehicle
