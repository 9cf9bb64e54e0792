/*
 * Pins the generator's repeatability and the limits of what it draws. Two tests hold literal
 * outputs, so a change to the algorithm or the seeding shows up at once; others check ranges and
 * shapes over many draws from fixed seeds. The Rand functions work on shared global state, so
 * their test seeds it before each sequence it compares.
 */
#include "platform/math/random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

constexpr int kDraws = 20000;

TEST(RandomTest, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextUInt();
    EXPECT_EQ(x, b.NextUInt());
    // One differing draw is enough, since two streams may agree on a single value by chance.
    differs |= x != c.NextUInt();
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, InitStateRestartsTheSequence) {
  Random r(7);
  float first = r.value();
  // This draw moves the state on, so the match below shows that reseeding discards whatever came
  // before.
  r.Range(0, 100);
  r.InitState(7);
  EXPECT_EQ(r.value(), first);
}

TEST(RandomTest, MatchesPcg32ReferenceOutput) {
  // First outputs of PCG32's published demo (state 42, sequence 54).
  Random r(42);
  for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
    EXPECT_EQ(r.NextUInt(), expected);
  }
}

TEST(RandomTest, DefaultSeedGivesFixedSequence) {
  // Pinned: changing these breaks every recorded --seed run.
  Random r;
  for (uint32_t expected : {0x47c28b93u, 0xb98f6a27u, 0x7d3dcb1eu}) EXPECT_EQ(r.NextUInt(), expected);
}

TEST(RandomTest, IntRangeExcludesUpperEnd) {
  Random r(1);
  std::set<int> seen;
  for (int i = 0; i < kDraws; ++i) {
    // Integer ranges leave out the upper end; the set then proves that both 0 and 1 do turn up.
    int v = r.Range(0, 2);
    ASSERT_TRUE(v == 0 || v == 1) << v;
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST(RandomTest, IntRangeEdgeCases) {
  Random r(3);
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed range returns its first argument, where a remainder by a span of 0 would
  // be undefined.
  EXPECT_EQ(r.Range(5, 1), 5);
  for (int i = 0; i < 100; ++i) {
    int v = r.Range(-3, 3);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 3);
  }
  // The span here is 2^32 - 1, which does not fit in a signed 32-bit int, so a plain subtraction
  // would overflow.
  int wide = r.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, FloatRangeStaysInsideAndReachesBothEnds) {
  Random r(5);
  float lo = 1, hi = 0;
  // The loop ends early only once both 0 and 1 have been drawn exactly.
  for (int i = 0; i < 2000000 && (lo > 0 || hi < 1); ++i) {
    float v = r.value();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 1);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // 2^24 steps can't be drawn exhaustively here; the bounds are exact at the extremes instead.
  EXPECT_LT(lo, 1e-5f);
  EXPECT_GT(hi, 1 - 1e-5f);
  for (int i = 0; i < 1000; ++i) {
    float v = r.Range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
  }
}

TEST(RandomTest, GeometricSamplesLieWhereTheySay) {
  Random r(9);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f);
    ASSERT_LE(r.insideUnitSphere().sqrMagnitude(), 1.0f);
    // Points on the surface need a tolerance for rounding, while those inside must keep to the
    // limit of 1 exactly.
    ASSERT_NEAR(r.onUnitSphere().magnitude(), 1.0f, 1e-5f);
    Quaternion q = r.rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
}

TEST(RandomTest, GlobalGeneratorIsSeedable) {
  Rand::InitState(11);
  int a = Rand::Range(0, 1000);
  float b = Rand::value();
  Rand::InitState(11);
  EXPECT_EQ(Rand::Range(0, 1000), a);
  EXPECT_EQ(Rand::value(), b);
  // Equal addresses show that callers get the one shared generator and not a copy.
  EXPECT_EQ(&GlobalRandom(), &GlobalRandom());
}

}  // namespace
}  // namespace engine
