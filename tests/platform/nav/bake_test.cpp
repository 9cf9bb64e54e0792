// Baking: paths around baked blocks and over or around terrain, sampling, and
// input that must be refused without touching the mesh already in use.
#include <cmath>
#include <regex>

#include "nav_fixture.h"

namespace navtest {
namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

// A 4 by 4 block two units high sits in the middle of a 40 by 40 floor, squarely on the straight
// line between the two query points, so a complete path has to bend.
TEST_F(NavTest, PathOnAPlaneGoesAroundABlock) {
  ASSERT_TRUE(Bake({Ground(), Block({0, 0, 0}, 4, 4)}));
  // The polygon count in the pattern must start with a non-zero digit, so a bake that succeeds but
  // produces an empty mesh fails here. Time and tile count may be any number.
  EXPECT_TRUE(std::regex_search(engine::Log::Lines().back().text,
                                std::regex(R"(^Navigation mesh baked in \d+ ms \(\d+ tiles, [1-9]\d* polygons\)$)")));

  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // A straight path has two corners, its start and end; a third proves at least one turn.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(Flat(path.corners.front(), {-10, 0, 0}), 0.3f);
  EXPECT_LT(Flat(path.corners.back(), {10, 0, 0}), 0.3f);
  // The block reaches 2 units from its center. Testing 2.1 also demands some clearance, so a path
  // that scrapes along the wall fails.
  EXPECT_TRUE(PathAvoids(path.corners, 0, 0, 2.1f, 2.1f));
}

// The height field: a gentle hill is walked over, a steep peak is walked around.
struct HillCase {
  const char* name;
  // Both are in world units: 41 samples over 40 units lie one unit apart, so a spread of 6 samples
  // is also 6 units.
  float peak, spread;
  bool climbable;
  // GoogleTest finds this overload by argument-dependent lookup and prints the case name in place
  // of the raw bytes.
  friend void PrintTo(const HillCase& c, std::ostream* os) { *os << c.name; }
};

class HillTest : public NavTest, public ::testing::WithParamInterface<HillCase> {};

TEST_P(HillTest, TerrainIsFollowedOrAvoided) {
  const HillCase& c = GetParam();
  const int resolution = 41;
  std::vector<float> heights;
  for (int z = 0; z < resolution; ++z)
    for (int x = 0; x < resolution; ++x) {
      // Sample 20 is the middle of 0 to 40; with the field's origin at -20 it lands on world zero,
      // between the two path ends.
      const float dx = float(x - 20), dz = float(z - 20);
      // Heights are fractions of the field's height of 20, hence the division: a peak of 3 is
      // stored as 0.15. The steepest slope of this bell is about 0.61 * peak / spread, which gives
      // 0.3 (17 degrees) for the gentle hill and 3.0 (72 degrees) for the steep one.
      heights.push_back(c.peak / 20 * std::exp(-(dx * dx + dz * dz) / (2 * c.spread * c.spread)));
    }
  ASSERT_TRUE(Bake({engine::HeightFieldSourceMesh(heights, resolution, {40, 20, 40}, {-20, 0, -20})}));

  NavMeshHit top;
  // Sampled before the branch, but asserted just for the climbable hill.
  const bool onTop = NavMesh::SamplePosition({0, c.peak, 0}, top, 2.f);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, 0}, {15, 0, 0}, path));
  if (c.climbable) {
    ASSERT_TRUE(onTop);
    // Tile-cache tiles carry no height detail: the surface is only roughly followed.
    EXPECT_GT(top.position.y, c.peak * 0.5f);
    // The ends are 30 apart. Following the gentle profile exactly would add about 0.7, so 31
    // leaves room for the climb but not for a wide detour.
    EXPECT_LT(PathLength(path.corners), 31.0f);  // straight over the top
  } else {
    // Length alone proves little, because climbing the peak would also exceed 31; the footprint
    // check that follows rules that out.
    EXPECT_GT(PathLength(path.corners), 31.0f);
    EXPECT_TRUE(PathAvoids(path.corners, 0, 0, 1.5f, 1.5f));
  }
}

INSTANTIATE_TEST_SUITE_P(Hills, HillTest,
                         ::testing::Values(HillCase{"gentle", 3, 6, true}, HillCase{"steep", 10, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, SamplePositionFindsTheNearestPointWithinRange) {
  ASSERT_TRUE(Bake({Ground(), Block({0, 0, 0}, 4, 4)}));
  struct Case {
    Vector3 point;
    float range;
    bool found;
    Vector3 expected;
  } cases[] = {
      {{5, 1, 5}, 2, true, {5, 0, 5}},      // above the floor
      {{5, 3, 5}, 2, false, {}},            // out of range
      {{30, 0, 0}, 5, false, {}},           // off the edge, too far
      {{21, 0, 0}, 3, true, {19.5f, 0, 0}}, // off the edge, pulled in by the radius margin
  };
  // The last case shows the margin at work: the floor ends at x = 20, the mesh about half a unit
  // earlier, so the nearest point is roughly 1.5 from x = 21 and within the range of 3.
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.range), c.found) << c.point.x << "," << c.point.y;
    EXPECT_EQ(hit.hit, c.found);
    if (c.found) {
      EXPECT_LT(Vector3::Distance(hit.position, c.expected), 0.4f);
      // The distance is the full 3D one from the query point to the returned position, not to the
      // approximate expected point.
      EXPECT_NEAR(hit.distance, Vector3::Distance(c.point, hit.position), 1e-4f);
    }
  }
}

TEST_F(NavTest, NotWalkableAreaIsSolidAndMasksSelectAreas) {
  // A low platform, walkable were it not marked otherwise.
  engine::NavMeshSourceMesh mud = Ground({0, 1, 0}, 4, 4);
  // The slab's top is at y = 1 and its underside rests on the floor.
  mud.area = engine::NavMeshArea::NotWalkable;
  engine::NavMeshSourceMesh road = Ground({10, 0, 0}, 4, 40);
  // The road's top is level with the floor it overlaps, so the result also shows that area 3 wins
  // over the floor's area there.
  road.area = 3;
  ASSERT_TRUE(Bake({Ground(), mud, road}));

  NavMeshHit hit;
  // The range of 0.5 keeps the floor, one unit below, from answering for the platform.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 1, 0}, hit, 0.5f));
  ASSERT_TRUE(NavMesh::SamplePosition({10, 0, 0}, hit, 0.5f));
  EXPECT_EQ(hit.mask, 1 << 3);
  // Ordinary floor begins at x = 8, two units away, so excluding the road's area leaves nothing
  // within 0.5.
  EXPECT_FALSE(NavMesh::SamplePosition({10, 0, 0}, hit, 0.5f, 1 << engine::NavMeshArea::Walkable));
}

struct BadBake {
  const char* name;
  std::vector<engine::NavMeshSourceMesh> sources;
  engine::NavBakeSettings settings;
  // The middle of the logged line; the test adds the common prefix and the final period.
  const char* message;
  friend void PrintTo(const BadBake& c, std::ostream* os) { *os << c.name; }
};

class BadBakeTest : public NavTest, public ::testing::WithParamInterface<BadBake> {};

TEST_P(BadBakeTest, IsRefusedWithOneErrorAndTheMeshStays) {
  // A good bake comes first so that there is a mesh to preserve. It logs a line of its own, which
  // is why the log is cleared before the bad bake.
  ASSERT_TRUE(Bake({Ground()}));
  const engine::NavMeshData* before = nav().mesh();
  engine::Log::Clear();

  EXPECT_FALSE(Bake(GetParam().sources, GetParam().settings));
  ASSERT_EQ(engine::Log::Lines().size(), 1u);
  EXPECT_EQ(engine::Log::Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(engine::Log::Lines()[0].text, std::string("Navigation mesh not baked: ") + GetParam().message + ".");
  // Comparing addresses shows that the mesh was not replaced, even by an equal one; the query
  // after it shows that it still answers.
  EXPECT_EQ(nav().mesh(), before);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1));
}

// Lets a table entry change one setting and keep the defaults for the rest.
engine::NavBakeSettings WithCellSize(float cs) {
  engine::NavBakeSettings s;
  s.cellSize = cs;
  return s;
}

// The source number in a message is the position in the list, so the bad vertex behind a good
// Ground is reported as mesh 1. The area is checked even on a mesh without triangles, ahead of the
// complaint about missing geometry. In the last case 100000 units at 0.1 per cell make 1000000
// cells a side, and 15625 tiles means 64 cells per tile.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadBakeTest,
    ::testing::Values(
        BadBake{"nothing", {}, {}, "there is no source geometry"},
        BadBake{"noTriangles", {engine::NavMeshSourceMesh{{{0, 0, 0}}, {}, 0}}, {}, "there is no source geometry"},
        BadBake{"badIndex",
                {engine::NavMeshSourceMesh{{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 7}, 0}},
                {},
                "source mesh 0 has vertex index 7 out of range (3 vertices)"},
        BadBake{"nanVertex",
                {Ground(), engine::NavMeshSourceMesh{{{0, NAN, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2}, 0}},
                {},
                "source mesh 1 has a non-finite vertex"},
        BadBake{"badArea", {engine::NavMeshSourceMesh{{}, {}, 40}}, {}, "source mesh 0 has area 40 (areas are 0 ... 15)"},
        BadBake{"zeroCell", {Ground()}, WithCellSize(0), "bake settings: cellSize must be more than 0"},
        BadBake{"tooLarge", {Ground({0, 0, 0}, 1e5f, 1e5f)}, WithCellSize(0.1f),
                "the geometry spans 15625 x 15625 tiles, more than 4096; raise cellSize or tileSize"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, BadHeightFieldGivesOneErrorAndNoGeometry) {
  // Resolution 2 needs 2 * 2 = 4 heights and gets 3. The caller receives an empty mesh, not an
  // exception.
  const auto mesh = engine::HeightFieldSourceMesh({0, 0, 0}, 2, {10, 1, 10});
  EXPECT_TRUE(mesh.triangles.empty());
  ASSERT_EQ(engine::Log::Lines().size(), 1u);
  EXPECT_EQ(engine::Log::Lines()[0].text, "Height field for the navigation mesh ignored: expected 4 heights, got 3.");
}

TEST_F(NavTest, QueriesWithoutAMeshWarnOnce) {
  NavMeshHit hit;
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1));
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, path));
  // Two different queries fail, yet the warning appears once, so they share one report.
  EXPECT_EQ(LinesWith("No navigation mesh is baked: agents cannot plan paths."), 1u);
}

}  // namespace
}  // namespace navtest
