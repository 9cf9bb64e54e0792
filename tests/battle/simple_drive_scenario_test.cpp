// The wheel-less tank: eased speed on the ground and a coast in the air.
#include <gtest/gtest.h>

#include "battle/simple_control_cs.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/battle_fixture.h"

namespace battletest {
namespace {

class SimpleTank : public BattleScene {};

TEST_F(SimpleTank, TwoUpPressesReachFullSpeedOnTheGround) {
  FlatGround();
  Controller();
  engine::GameObject* tank = Tank("Simple_Tank", {0, 0.6f, 0}, 0, true, 0);
  Seconds(1);
  auto* drive = tank->GetComponentInChildren<battle::Simple_Control_CS>();
  ASSERT_TRUE(drive->isGrounded);
  Tap("Up");
  Tap("Up");
  EXPECT_EQ(drive->speedStep, 1);
  Seconds(3);
  EXPECT_EQ(drive->currentSpeedRate, 1);
  EXPECT_GT(Hull(tank)->position().z, 12);  // 7 m of ramp, then 7 m/s
}

TEST_F(SimpleTank, KnockedIntoTheAirItCoastsAndKeepsItsStep) {
  FlatGround();
  Controller();
  engine::GameObject* tank = Tank("Simple_Tank", {0, 0.6f, 0}, 0, true, 0);
  Seconds(1);
  auto* drive = tank->GetComponentInChildren<battle::Simple_Control_CS>();
  Tap("Up");
  Tap("Up");
  Seconds(2.5);
  Hull(tank)->SetPosition(Hull(tank)->position() + engine::Vector3{0, 30, 0});
  Seconds(0.5);
  EXPECT_FALSE(drive->isGrounded);
  EXPECT_EQ(drive->targetSpeedRate, 0);
  EXPECT_GT(drive->currentSpeedRate, 0.9f);  // an eighth of a second's worth of coasting per second
  EXPECT_EQ(drive->speedStep, 1);
}

}  // namespace
}  // namespace battletest
