/*
 * Checks the golf ground's outline and the random choices behind it. A piece starts as draws,
 * meaning wind, rim index and surface heights, made either by hand or by DrawRegular. BuildOutline
 * turns these into a list of vertices running along the surface, down through the hole and back
 * under the ground, and FanTriangles then cuts that list into triangles. Tests on geometry use
 * fixed draws and compare with hand-worked positions, while tests on randomness run a second
 * generator from the same seed.
 */
#include "golf/terrain.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using golf::PieceDraws;
using golf::TerrainShape;

// Distance between surface points: 9 equal steps span the width of 100, so vertex 3 lies at 2 *
// 11.11 = 22.22 from the start.
constexpr float kStep = 100.f / 9.f;

// The default piece, 100 wide, rim at index 7, surface heights 0.1, 0.2, ... in draw order.
PieceDraws WorkedExampleDraws() {
  PieceDraws d;
  d.startHolePoint = 7;
  for (int i = 0; i < TerrainShape{}.heightCount(); ++i) d.heights.push_back(0.1f * float(i + 1));
  return d;
}

TEST(TerrainOutline, WorkedExampleWidth100RimAt7) {
  const TerrainShape shape;
  const Vector3 S{-50, 5000, 0};
  std::vector<Vector3> v;
  golf::BuildOutline(shape, S, S + Vector3(5, 0, 0), WorkedExampleDraws(), nullptr, v);
  // Two starting points, six heights up to the left rim, ten for the hole with its right rim, two
  // more heights, the right end and two bottom corners: 2 + 6 + 10 + 2 + 1 + 2 = 23.
  ASSERT_EQ(v.size(), 23u);

  struct Row {
    int index;
    float dx, dy;  // offset from S
  };
  // The hole is 2 wide and 3 deep, with its centre 1 right of the left rim. The bowl is a
  // parabola: at k = 4 it is 0.8 from the centre and 1.5 * 0.8 * 0.8 = 0.96 above the bottom. Both
  // rims share the height 0.6.
  const Row rows[] = {
      {0, 0, 0},          {1, 5, 0},          {2, kStep, 0.1f},   {3, 2 * kStep, 0.2f}, {6, 5 * kStep, 0.5f},
      {7, 6 * kStep, 0.6f},                                    // left rim
      {8, 6 * kStep, 0.6f - 1.5f},                             // left wall, half depth
      {9, 6 * kStep + 1 - 0.8f, 0.6f - 3 + 0.96f},             // bowl k = 4
      {10, 6 * kStep + 1 - 0.6f, 0.6f - 3 + 0.54f},            // bowl k = 3 (hole line)
      {11, 6 * kStep + 1 - 0.4f, 0.6f - 3 + 0.24f},            // bowl k = 2
      {12, 6 * kStep + 1, 0.6f - 3},                           // bottom
      {13, 6 * kStep + 1 + 0.4f, 0.6f - 3 + 0.24f},            {14, 6 * kStep + 1 + 0.6f, 0.6f - 3 + 0.54f},
      {16, 6 * kStep + 1 + 1.0f, 0.6f - 3 + 1.5f},             // joins the wall at half depth
      {17, 6 * kStep + 2, 0.6f},                               // right rim
      {18, 7 * kStep, 0.7f},  {19, 8 * kStep, 0.8f},          {20, 100, 0},       {21, 100, -10000},
      {22, 0, -10000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("vertex " + std::to_string(r.index));
    // At a height of 5000 neighbouring floats are about 0.0005 apart, so a tighter tolerance would
    // fail on rounding alone.
    EXPECT_NEAR(v[r.index].x - S.x, r.dx, 1e-3);
    EXPECT_NEAR(v[r.index].y - S.y, r.dy, 1e-3);
    EXPECT_EQ(v[r.index].z, 0);
  }
}

// What a regular build must draw, replayed on a twin generator.
PieceDraws Replay(engine::Random& rng, const TerrainShape& shape, float minWind, float maxWind) {
  PieceDraws d;
  // Both flips are drawn even when the wind turns out calm. The strength is drawn only when it
  // blows, so the later numbers shift by one between the two cases.
  const int a = rng.Range(0, 2);
  const int c = rng.Range(0, 2);
  d.wind = c != 0 ? 0 : (a != 0 ? -1.f : 1.f) * rng.Range(minWind, maxWind);
  // The upper bound is excluded: with 10 points the rim falls on 6 to 9, and with 4 points it can
  // only be 3.
  d.startHolePoint = rng.Range(shape.levelComplicated / 2 + 1, shape.levelComplicated);
  for (int i = 0; i < shape.levelComplicated - 2; ++i) d.heights.push_back(rng.Range(shape.minSlope, shape.maxSlope));
  return d;
}

TEST(TerrainDraws, RegularBuildDrawsWindThenRimThenHeights) {
  struct Case {
    std::uint64_t seed;
    int levelComplicated;
    float minWind, maxWind;
  };
  const Case cases[] = {{1, 10, 0, 0}, {2, 10, 1, 4}, {3, 10, 1, 4}, {77, 4, 2, 3}, {1234, 16, 0.5f, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    TerrainShape shape;
    shape.levelComplicated = c.levelComplicated;
    engine::Random built(c.seed), twin(c.seed);
    PieceDraws d;
    // The same draws object is reused across builds, so heights left over from the previous build
    // would show up as a mismatch.
    for (int build = 0; build < 4; ++build) {
      golf::DrawRegular(shape, c.minWind, c.maxWind, built, d);
      const PieceDraws expected = Replay(twin, shape, c.minWind, c.maxWind);
      EXPECT_EQ(d.wind, expected.wind);
      EXPECT_EQ(d.startHolePoint, expected.startHolePoint);
      EXPECT_GE(d.startHolePoint, c.levelComplicated / 2 + 1);
      EXPECT_LE(d.startHolePoint, c.levelComplicated - 1);
      EXPECT_EQ(d.heights, expected.heights);
    }
    // Equal next numbers mean both generators have advanced by the same amount.
    EXPECT_EQ(built.NextUInt(), twin.NextUInt());  // nothing more was drawn
  }
}

TEST(TerrainDraws, WindIsCalmHalfTheTimeAndBlowsBothWays) {
  engine::Random rng(5);
  int calm = 0, left = 0, right = 0;
  PieceDraws d;
  for (int i = 0; i < 400; ++i) {
    golf::DrawRegular(TerrainShape{}, 1, 2, rng, d);
    (d.wind == 0 ? calm : d.wind > 0 ? right : left)++;
  }
  // About 200 calm and 100 each way are expected from 400 draws. The limits are loose and the seed
  // is fixed, so the outcome repeats.
  EXPECT_GT(calm, 150);
  EXPECT_GT(left, 60);
  EXPECT_GT(right, 60);
}

TEST(TerrainOutline, ContinuationRepeatsTheGroundBeyondTheOtherHole) {
  const TerrainShape shape;
  std::vector<Vector3> other, next;
  PieceDraws first = WorkedExampleDraws();
  golf::BuildOutline(shape, {0, 5000, 0}, {5, 5000, 0}, first, nullptr, other);

  PieceDraws second = WorkedExampleDraws();
  second.startHolePoint = 8;
  // A height the first piece never uses, so a copied vertex cannot be mistaken for one of the new
  // piece's own.
  for (float& h : second.heights) h = -4;
  const golf::Continuation cont{&other, shape.endPoint(), 7 + 2 * shape.complicatedOfHole};
  const Vector3 S{0, other[7].y, 0};
  golf::BuildOutline(shape, S, S + Vector3(shape.holeWidth, 0, 0), second, &cont, next);
  // With the other rim at 7, new vertices 2, 3, 4 copy the other's 18, 19, 20.
  EXPECT_EQ(next[2].y, other[18].y);
  EXPECT_EQ(next[3].y, other[19].y);
  EXPECT_EQ(next[4].y, other[20].y);
  // The other piece has run out of ground here, so the new piece's own heights take over, measured
  // from its start.
  EXPECT_FLOAT_EQ(next[5].y, S.y - 4);
  // Only heights are carried over. The horizontal position still follows the new piece's own
  // spacing.
  EXPECT_FLOAT_EQ(next[2].x, S.x + kStep);
}

TEST(TerrainOutline, PlaceholderHoleHasNoWallsAndFillFlattensIt) {
  const TerrainShape shape;
  PieceDraws d = WorkedExampleDraws();
  d.startHolePoint = 5;
  std::vector<Vector3> v;
  golf::BuildPlaceholderOutline(shape, {0, 0, 0}, {0, 0, 0}, d, v);
  const float rimY = v[5].y;
  EXPECT_NEAR(v[6].x, v[10].x - 0.8f, 1e-4);  // first bowl point, no wall
  EXPECT_NEAR(v[15].x, v[10].x + 1.0f, 1e-4);  // last bowl point where the right rim would be
  EXPECT_NEAR(v[15].y, rimY - 1.5f, 1e-4);

  // Raises the hole's vertices, 5 to 15 with both ends included, to the rim's height. Vertex 16 is
  // already ordinary ground and must stay as it was.
  golf::FillHole(v, 5, shape.complicatedOfHole);
  for (int i = 5; i <= 15; ++i) EXPECT_EQ(v[i].y, rimY);
  EXPECT_NE(v[16].y, rimY);
}

TEST(TerrainOutline, FanAroundTheBottomLeftCorner) {
  std::vector<int> t;
  golf::FanTriangles(23, t);
  // A fan over 23 vertices has 21 triangles, so 63 indices, and the last vertex, 22, is the corner
  // they share.
  ASSERT_EQ(t.size(), 63u);
  EXPECT_EQ((std::vector<int>{t[0], t[1], t[2]}), (std::vector<int>{0, 1, 22}));
  EXPECT_EQ((std::vector<int>{t[60], t[61], t[62]}), (std::vector<int>{20, 21, 22}));
}

}  // namespace
