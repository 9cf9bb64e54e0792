/*
 * Feeds known frame times in seconds to the statistics and checks that percentiles are
 * nearest-rank samples, and that the summary gives milliseconds.
 */
#include "app/frame_stats.h"

#include <gtest/gtest.h>

namespace app::window {
namespace {

TEST(FrameStats, NearestRankPercentiles) {
  FrameStats stats;
  EXPECT_EQ(stats.Percentile(50), 0);
  // Added longest first, so the order of arrival cannot pass for sorted order.
  for (int i = 100; i >= 1; --i) stats.Add(i / 1000.0);
  EXPECT_DOUBLE_EQ(stats.Percentile(50), 0.050);
  EXPECT_DOUBLE_EQ(stats.Percentile(99), 0.099);
  EXPECT_DOUBLE_EQ(stats.Percentile(100), 0.100);
  EXPECT_DOUBLE_EQ(stats.Percentile(0), 0.001);
  EXPECT_NE(stats.Summary().find("median 50.00 ms"), std::string::npos);
}

}  // namespace
}  // namespace app::window
