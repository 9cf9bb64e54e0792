// The AI brain's steering: turn and speed orders toward a point in its own
// frame, and how far the navigation agent may run ahead.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/ai_control_cs.h"
#include "tests/support/case_name.h"

namespace {

using battle::AgentSpeed;
using battle::SteerToward;
using engine::Vector3;

// Bearings start at +z and grow toward +x, so a negative angle lies to the left. The height stays
// 0.
Vector3 AtBearing(float degrees, float distance = 30) {
  const float r = degrees * 3.14159265f / 180;
  return {std::sin(r) * distance, 0, std::cos(r) * distance};
}

struct SteerCase {
  const char* what;
  Vector3 local;
  bool stopAndTurn;
  float cornerDistance;
  float speed;
  float turn;
  friend void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.what; }
};

class Steering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(Steering, GivesTheOrders) {
  const SteerCase& c = GetParam();
  const battle::DriveOrders orders = SteerToward(c.local, c.stopAndTurn, c.cornerDistance);
  EXPECT_NEAR(orders.speed, c.speed, 1e-4f) << c.what;
  EXPECT_NEAR(orders.turn, c.turn, 1e-4f) << c.what;
}

// The turn is the bearing over 60, limited to -1..1, and the speed is what the turn leaves of 1,
// scaled by the distance to the corner. That scale runs from 0.25 at the corner to 1 at 20: 10
// gives 0.25 + 0.75 / 2 = 0.625, and 30 degrees at distance 0 gives 0.5 * 0.25. With stopAndTurn
// set the speed is 0 and only the turn remains.
INSTANTIATE_TEST_SUITE_P(
    Brain, Steering,
    ::testing::Values(
        SteerCase{"dead ahead, corner far", {0, 0, 30}, false, 40, 1, 0},
        SteerCase{"2 degrees left", AtBearing(-2), false, 20, 1 - 2.0f / 60, -2.0f / 60},
        SteerCase{"half a degree is no turn", AtBearing(0.5f), false, 20, 1, 0},
        SteerCase{"30 degrees right near a corner", AtBearing(30), false, 0, 0.5f * 0.25f, 0.5f},
        SteerCase{"corner halfway slows to 0.625", {0, 0, 30}, false, 10, 0.625f, 0},
        SteerCase{"behind to the left turns fully", AtBearing(-170), false, 20, 0, -1},
        SteerCase{"straight behind turns right", {0, 0, -30}, false, 20, 0, 1},
        SteerCase{"height does not count", {0, 50, 30}, false, 40, 1, 0},
        SteerCase{"facing the target only turns", AtBearing(10), true, 40, 0, 10.0f / 60}),
    testsupport::ByWhat());

// The speed falls in a line from 100 to 0 as the lead grows to the second argument: 2.5 of 5
// leaves 50. A lead of 12 must give 0, not a negative speed.
TEST(AgentLead, RunsAheadUntilAgentDistance) {
  EXPECT_FLOAT_EQ(AgentSpeed(0, 5), 100);
  EXPECT_FLOAT_EQ(AgentSpeed(2.5f, 5), 50);
  EXPECT_FLOAT_EQ(AgentSpeed(5, 5), 0);
  EXPECT_FLOAT_EQ(AgentSpeed(12, 5), 0);
}

}  // namespace
