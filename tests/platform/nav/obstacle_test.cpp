// Obstacles: a carving one reroutes paths (and the agents on them) until it is
// removed; a plain one leaves the mesh alone and is steered around.
#include "nav_fixture.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"

namespace navtest {
namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshObstacle;
using engine::NavMeshPath;

// A corridor 6 wide along x, walled at z = +-3.
std::vector<engine::NavMeshSourceMesh> Corridor() {
  // The walls are 1 thick and centered at 3.5, which puts their inner faces at 3. The floor runs
  // on beneath them to z = +-5.
  return {Ground({0, 0, 0}, 30, 10), Block({0, 0, 3.5f}, 30, 1), Block({0, 0, -3.5f}, 30, 1)};
}

// The position is the center of the box and the size is its full extent, so a box 2 high must be
// placed at y = 1 to stand on the floor. Callers run a frame afterwards before they expect the
// mesh to change.
NavMeshObstacle* MakeObstacle(Vector3 at, Vector3 size, bool carving) {
  GameObject* o = GameObject::Create("Obstacle");
  o->transform().SetPosition(at);
  auto* obstacle = o->AddComponent<NavMeshObstacle>();
  obstacle->size = size;
  obstacle->carving = carving;
  return obstacle;
}

struct CarveCase {
  const char* name;
  Vector3 size;
  bool passable;
  friend void PrintTo(const CarveCase& c, std::ostream* os) { *os << c.name; }
};

class CarveTest : public NavTest, public ::testing::WithParamInterface<CarveCase> {};

// The agent is given its destination once. Each later change of its path must therefore come from
// its own replanning after the mesh changes.
TEST_P(CarveTest, CarvingObstacleReroutesUntilRemoved) {
  const CarveCase& c = GetParam();
  ASSERT_TRUE(Bake(Corridor()));
  const Vector3 from{-10, 0, 0}, to{10, 0, 0};
  GameObject* body = GameObject::Create("Agent");
  body->transform().SetPosition(from);
  auto* agent = body->AddComponent<NavMeshAgent>();
  agent->speed = 0;  // stands still, so only its plan changes
  ASSERT_TRUE(agent->SetDestination(to));

  NavMeshPath open;
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, open));
  EXPECT_EQ(open.corners.size(), 2u);
  EXPECT_EQ(agent->path().corners.size(), 2u);

  NavMeshObstacle* obstacle = MakeObstacle({0, 1, 0}, c.size, true);
  // One frame has to be enough both to cut the mesh and to renew the agent's plan.
  Frames(1);
  NavMeshPath cut;
  // A partial path makes the call return false but still fills in the path and its status, which
  // the blocked case reads.
  EXPECT_EQ(NavMesh::CalculatePath(from, to, cut), c.passable);
  if (c.passable) {
    // The open path is 20 long. Even hugging the 2 by 2 footprint takes 2 * sqrt(9 * 9 + 1 * 1) +
    // 2, about 20.11, so a real detour exceeds the margin of 0.1.
    EXPECT_GT(PathLength(cut.corners), PathLength(open.corners) + 0.1f);
    EXPECT_TRUE(PathAvoids(cut.corners, 0, 0, c.size.x / 2, c.size.z / 2));
    EXPECT_TRUE(PathAvoids(agent->path().corners, 0, 0, c.size.x / 2, c.size.z / 2));
    EXPECT_GT(agent->path().corners.size(), 2u);
  } else {
    EXPECT_EQ(cut.status, engine::NavMeshPathStatus::PathPartial);
    EXPECT_LT(agent->path().corners.back().x, 0.0f);  // as close as it can get
  }

  // The obstacle goes with its game object, so the pointer must not be used from here on.
  engine::Destroy(&obstacle->gameObject());
  Frames(2);
  NavMeshPath back;
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, back));
  EXPECT_EQ(back.corners.size(), 2u);
  EXPECT_NEAR(PathLength(back.corners), PathLength(open.corners), 0.01f);
  ASSERT_EQ(agent->path().corners.size(), 2u);
  // The renewed plan ends at the original destination, not at the point where the partial one
  // stopped.
  EXPECT_LT(Flat(agent->path().corners.back(), to), 0.05f);
}

// Width 2 leaves a gap of 2 units on either side, before the agent's clearance. Width 8 reaches z
// = +-4, past the inner wall faces, and closes the corridor.
INSTANTIATE_TEST_SUITE_P(Sizes, CarveTest,
                         ::testing::Values(CarveCase{"narrows", {2, 2, 2}, true},
                                           CarveCase{"blocks", {2, 2, 8}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, MovedCarvingObstacleCarvesAgain) {
  ASSERT_TRUE(Bake({Ground()}));
  NavMeshObstacle* obstacle = MakeObstacle({0, 1, 0}, {2, 2, 2}, true);
  Frames(1);
  engine::NavMeshHit hit;
  // The hole extends at least 1 unit from its center, so a range of 0.3 cannot reach its rim.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.3f));
  obstacle->transform().SetPosition({8, 1, 0});
  // The same frame must restore the old place and cut the new one.
  Frames(1);
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.3f));
  EXPECT_FALSE(NavMesh::SamplePosition({8, 0, 0}, hit, 0.3f));
}

TEST_F(NavTest, TurnedCarvingBoxCarvesAlongItsTurnedLength) {
  ASSERT_TRUE(Bake({Ground()}));
  NavMeshObstacle* obstacle = MakeObstacle({0, 1, 0}, {10, 2, 1}, true);
  obstacle->transform().SetEulerAngles({0, 90, 0});  // its length now runs along z
  Frames(1);
  engine::NavMeshHit hit;
  // After the turn the box covers z = +-5 and x = +-0.5. Without the rotation both expectations
  // would be reversed.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 4}, hit, 0.3f));
  EXPECT_TRUE(NavMesh::SamplePosition({4, 0, 0}, hit, 0.3f));
}

TEST_F(NavTest, PlainObstacleIsSteeredAroundWithoutCarving) {
  ASSERT_TRUE(Bake({Ground()}));
  MakeObstacle({0, 1, 0}, {2, 2, 2}, false);
  GameObject* body = GameObject::Create("Agent");
  // The offset of 0.3 keeps the agent off the line through the obstacle's exact center. Walking
  // straight on would pass 0.3 from it, well under the distance demanded below.
  body->transform().SetPosition({-10, 0, 0.3f});
  auto* agent = body->AddComponent<NavMeshAgent>();
  agent->speed = 3;
  ASSERT_TRUE(agent->SetDestination({10, 0, 0.3f}));
  Frames(1);

  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, path));
  // The obstacle has had a frame to act, yet the planned path still runs straight through it.
  // Avoidance is left to steering.
  EXPECT_EQ(path.corners.size(), 2u);
  float closest = 1e9f;
  // 500 frames of 0.02 s are 10 s. The 20 units take about 6.7 s at speed 3, which leaves time for
  // the detour.
  for (int i = 0; i < 500; ++i) {
    Frames(1);
    closest = std::min(closest, Flat(body->transform().position(), {0, 0, 0}));
  }
  EXPECT_GT(closest, 1.4f);  // the obstacle's footprint radius
  EXPECT_LT(Flat(body->transform().position(), {10, 0, 0.3f}), 0.5f);
}

}  // namespace
}  // namespace navtest
