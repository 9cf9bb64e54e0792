// The physics drive on flat ground: top speed, turns and the parking brake.
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "content/battle/battle_content.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/source_root.h"
#include "vehicle/wheel_control_cs.h"

namespace battletest {
namespace {

// Inside this fixture and those derived from it the bare name Drive means the class itself, so the
// tests must write BattleScene::Drive(tank) to reach the helper that returns the drive part.
class Drive : public BattleScene {
 protected:
  engine::GameObject* PlayerOnFlatGround() {
    FlatGround();
    Controller();
    engine::GameObject* tank = Tank("Tank_A", {0, 1.3f, 0}, 0, true, 0);
    Seconds(1.5);  // settle on the suspension
    return tank;
  }
};

// Every design settles on its running gear: hull clear of the ground, level across, still.
TEST_F(Drive, EveryDesignRestsOnItsSuspension) {
  content::battle_scene::RegisterBattleScene(engine::Engine::Get(), testsupport::SourceRoot() + "/content");
  FlatGround();
  Controller();
  const char* designs[] = {"Tank_A", "Tank_Light", "Tank_Heavy"};
  engine::GameObject* tanks[3];
  // Spaced 12 units apart along x (0, 12, 24) so that the tanks settle without touching.
  for (int i = 0; i < 3; ++i) tanks[i] = Tank(designs[i], {i * 12.0f, 1.3f, 0}, 0, true, 0);
  Seconds(3);
  for (int i = 0; i < 3; ++i) {
    engine::Rigidbody* hull = Hull(tanks[i]);
    // The underside lies half the box height below the hull's position: at y 1.0 with a box 1.2
    // high it would be at 0.4.
    const float bottom = hull->transform().position().y - hull->GetComponent<engine::BoxCollider>()->size.y / 2;
    EXPECT_GT(bottom, 0.15f) << designs[i];
    // Euler angles may read back as 0 to 360, so a roll of 359.5 has to count as -0.5.
    EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(0, hull->transform().eulerAngles().z)), 1.0f) << designs[i];
    EXPECT_LT(hull->velocity().magnitude(), 0.05f) << designs[i];
  }
}

TEST_F(Drive, UpBringsTheHullToMaxSpeedAndHoldsIt) {
  engine::GameObject* tank = PlayerOnFlatGround();
  const float maxSpeed = BattleScene::Drive(tank)->maxSpeed;
  // One tap is enough because the speed command stays where it was put; Right in the turn tests
  // has to be held.
  Tap("Up");
  Seconds(5);
  // Six samples over three seconds catch a speed that overshoots or swings, which a single reading
  // could miss.
  for (int i = 0; i < 6; ++i) {
    Seconds(0.5);
    EXPECT_NEAR(ForwardSpeed(tank), maxSpeed, 0.15f * maxSpeed) << "at sample " << i;
  }
}

struct TurnCase {
  const char* what;
  bool forward;
  float left, right;
  friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.what; }
};

class Turns : public Drive, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turns, GiveTheirRatesAndTurnTheHullRight) {
  const TurnCase& c = GetParam();
  engine::GameObject* tank = PlayerOnFlatGround();
  if (c.forward) Tap("Up");
  Hold("Right");
  Frames(1);
  // The starting yaw is read one frame after Right goes down, so the turn is measured over the
  // following second only.
  const float startYaw = Hull(tank)->transform().eulerAngles().y;
  Seconds(1);
  auto* drive = BattleScene::Drive(tank);
  EXPECT_FLOAT_EQ(drive->wheelLeftRate, c.left) << c.what;
  EXPECT_FLOAT_EQ(drive->wheelRightRate, c.right) << c.what;
  const float turned = engine::Mathf::DeltaAngle(startYaw, Hull(tank)->transform().eulerAngles().y);
  EXPECT_GT(turned, 15) << c.what;
  // DeltaAngle wraps at 180, so a turn of 200 would read as -160. Staying below 170 keeps the sign
  // a true sign of direction.
  EXPECT_LT(turned, 170) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Drive, Turns,
                         ::testing::Values(TurnCase{"brake turn", true, -1.2f, 0}, TurnCase{"pivot turn", false, -0.8f, -0.8f}),
                         testsupport::ByWhat());

TEST_F(Drive, ReleasedControlsSetTheParkingBrakeAfterAHalfSecondOfStillness) {
  engine::GameObject* tank = PlayerOnFlatGround();
  auto* drive = BattleScene::Drive(tank);
  Tap("Up");
  Seconds(2);
  EXPECT_FALSE(drive->parkingBrakeFlag);
  Tap("Down");  // stop: both rates 0
  double stillSince = -1, t = 0;
  for (; t < 6 && !drive->parkingBrakeFlag; t += kFrame) {
    const bool still = Hull(tank)->velocity().magnitude() < 0.5f && Hull(tank)->angularVelocity().magnitude() < 0.5f;
    // Keeps only the first still moment. The brake's lag also survives a short bump, so the two
    // times can be compared.
    if (still && stillSince < 0) stillSince = t;
    Frames(1);
  }
  ASSERT_TRUE(drive->parkingBrakeFlag);
  ASSERT_GE(stillSince, 0);
  // Gathered over physics steps, observed at frames: within a frame of it.
  EXPECT_GT(drive->lagCount, 0.5f);
  // The lag grows by one physics step at a time, so it passes 0.5 by at most one step; 1e-4 allows
  // for rounding.
  EXPECT_LT(drive->lagCount, 0.5f + engine::Time::fixedDeltaTime() + 1e-4f);
  EXPECT_GE(t - stillSince, 0.5 - kFrame);
  EXPECT_LT(t - stillSince, 0.6);
  EXPECT_EQ(Hull(tank)->constraints(), 2 | 8 | 32);
  // Driving again releases it at once.
  Tap("Up");
  EXPECT_FALSE(drive->parkingBrakeFlag);
  EXPECT_EQ(Hull(tank)->constraints(), 0);
}

}  // namespace
}  // namespace battletest
