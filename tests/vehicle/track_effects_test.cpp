/*
 * Checks the signed track angle and the height a view spans at a distance.
 */
#include "vehicle/track_effects.h"

#include <gtest/gtest.h>

namespace vehicle {
namespace {

TEST(TrackScroll, DeltaTakesTheShortWayRound) {
  EXPECT_FLOAT_EQ(TrackDeltaAngle(350, 10), -20);
  EXPECT_FLOAT_EQ(TrackDeltaAngle(10, 350), 20);
  EXPECT_FLOAT_EQ(TrackDeltaAngle(90, 90), 0);
}

TEST(Culling, ViewHeightAtDistance) {
  // 2 × 20 × tan 30° = 23.09.
  EXPECT_NEAR(VisibleHeight(20, 60), 23.09, 0.01);
  EXPECT_NEAR(VisibleHeight(30, 60), 34.64, 0.01);
}

}  // namespace
}  // namespace vehicle
