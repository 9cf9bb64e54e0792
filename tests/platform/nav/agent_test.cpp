// Agents: walking to a destination over frames, steering round each other,
// following a position the game sets, warping, and destinations that cannot be reached.
#include <DetourCrowd.h>

#include <utility>

#include "nav_fixture.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh_agent.h"

namespace navtest {
namespace {

using engine::GameObject;
using engine::NavMeshAgent;

NavMeshAgent* MakeAgent(Vector3 at, float speed, bool updatePosition = true) {
  GameObject* o = GameObject::Create("Agent");
  o->transform().SetPosition(at);
  auto* agent = o->AddComponent<NavMeshAgent>();
  agent->speed = speed;
  agent->acceleration = 20;
  agent->updatePosition = updatePosition;
  return agent;
}

TEST_F(NavTest, AgentWalksAroundABlockToItsDestination) {
  ASSERT_TRUE(Bake({Ground(), Block({0, 0, 0}, 4, 4)}));
  NavMeshAgent* agent = MakeAgent({-10, 0, 0}, 5);
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());
  EXPECT_GT(agent->remainingDistance(), 20.0f);

  float closest = 1e9f;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    const Vector3 p = agent->transform().position();
    closest = std::min(closest, std::max(std::abs(p.x), std::abs(p.z)));
  }
  EXPECT_LT(Flat(agent->transform().position(), {10, 0, 0}), 0.3f);
  EXPECT_LT(agent->remainingDistance(), 0.3f);
  EXPECT_LT(agent->velocity().magnitude(), 0.5f);
  EXPECT_GT(closest, 2.0f);  // never through the block
  // It turned to face where it went.
  EXPECT_GT(agent->transform().forward().x, 0.5f);
}

// The steering target is the corner the crowd steered for in its last step,
// read back without a query of its own: the next corner of the path as it was
// before the step (one the agent already stands on skipped), bit for bit, also
// on the step that passes it; a route planned between steps is seen at once.
// Now and then the crowd refines its corridor before steering (its corners then
// follow the refined one).
TEST_F(NavTest, SteeringTargetIsTheCornerTheCrowdSteeredFor) {
  ASSERT_TRUE(Bake({Ground(), Block({0, 0, 0}, 4, 4), Block({6, 0, 3}, 2, 6)}));
  NavMeshAgent* agent = MakeAgent({-10, 0, 0.5f}, 4);
  EXPECT_FALSE(agent->steeringTarget());  // no path yet
  ASSERT_TRUE(agent->SetDestination({12, 0, 4}));
  const std::vector<Vector3> planned = agent->path().corners;
  ASSERT_GT(planned.size(), 3u);
  EXPECT_EQ(agent->steeringTarget(), planned[1]);

  const auto aheadOf = [](const std::vector<Vector3>& corners) {
    for (std::size_t i = 1; i < corners.size(); ++i)
      if (Flat(corners[i], corners[0]) > 0.01f) return corners[i];
    return corners.back();
  };
  const int frames = 400;
  int refined = 0, passed = 0;
  for (int i = 0; i < frames; ++i) {
    const std::vector<Vector3> before = agent->path().corners;
    ASSERT_FALSE(before.empty());
    Frames(1);
    const std::optional<Vector3> target = agent->steeringTarget();
    ASSERT_TRUE(target) << "frame " << i;
    if (*target != aheadOf(before)) ++refined;
    else if (aheadOf(agent->path().corners) != *target) ++passed;  // the step went by the corner
    if (i == 150) {  // a new route between steps, round the block's other side
      ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
      const std::vector<Vector3> replanned = agent->path().corners;
      ASSERT_GT(replanned.size(), 1u);
      EXPECT_NE(replanned[1], *target);
      EXPECT_EQ(agent->steeringTarget(), replanned[1]);
    }
  }
  EXPECT_LT(refined, frames / 20);
  EXPECT_GE(passed, 3);
  EXPECT_LT(Flat(agent->transform().position(), {0, 0, 8}), 0.3f);  // walked the whole way
  EXPECT_EQ(agent->steeringTarget(), agent->path().corners.back());
  agent->ResetPath();
  EXPECT_FALSE(agent->steeringTarget());
}

// A held agent stands still; once it may move again it swerves round an agent
// coming the other way instead of pushing past it.
TEST_F(NavTest, HeldAgentStandsAndSteersAroundOthersOnceReleased) {
  ASSERT_TRUE(Bake({Ground()}));
  NavMeshAgent* held = MakeAgent({-8, 0, 0}, 3);
  NavMeshAgent* other = MakeAgent({8, 0, 0.1f}, 3);
  ASSERT_TRUE(held->SetDestination({8, 0, 0}));
  ASSERT_TRUE(other->SetDestination({-8, 0, 0.1f}));
  held->isStopped = true;
  other->isStopped = true;
  Frames(20);
  const Vector3 stood = held->transform().position();
  Frames(20);
  EXPECT_EQ(held->transform().position(), stood);
  EXPECT_EQ(held->velocity(), Vector3{});

  held->isStopped = other->isStopped = false;
  float closest = 1e9f;
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    closest = std::min(closest, Flat(held->transform().position(), other->transform().position()));
  }
  EXPECT_GT(closest, 1.4f);  // swerving keeps clear; pushing past would bring them to about 1.0
  EXPECT_LT(Flat(held->transform().position(), {8, 0, 0}), 0.3f);
  EXPECT_LT(Flat(other->transform().position(), {-8, 0, 0.1f}), 0.3f);
}

// Two agents meeting in the open swerve round each other, one walking alone goes
// straight at its desired speed, and avoidance sampling is left out only where
// the step finds nothing to avoid: never for an agent that had another agent or
// a wall within reach in that step, and for most of a lone walk.
TEST_F(NavTest, AvoidanceSwervesMeetingAgentsAndLeavesALoneOneStraight) {
  ASSERT_TRUE(Bake({Ground({0, 0, 0}, 60, 60), Block({0, 0, 6}, 12, 1)}));
  std::vector<NavMeshAgent*> agents;
  const std::pair<Vector3, Vector3> routes[] = {
      {{-10, 0, 4}, {10, 0, 4}},       // along the wall
      {{-6, 0, -8}, {6, 0, -8}},       // two meeting in the open
      {{6, 0, -8.1f}, {-6, 0, -8.1f}},
      {{-20, 0, -20}, {-8, 0, -20}},   // far from everything
  };
  for (const auto& [from, to] : routes) {
    agents.push_back(MakeAgent(from, 4));
    ASSERT_TRUE(agents.back()->SetDestination(to));
  }
  NavMeshAgent* lone = agents[3];
  dtCrowd& crowd = const_cast<dtCrowd&>(nav().crowd()->detour());  // Detour's agent getter is not const
  int found = 0, left = 0, steps = 0;
  float closest = 1e9f, strayed = 0, fastest = 0;
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    closest = std::min(closest, Flat(agents[1]->transform().position(), agents[2]->transform().position()));
    strayed = std::max(strayed, std::abs(lone->nextPosition().z + 20));
    fastest = std::max(fastest, lone->velocity().magnitude());
    if (i == 100) {  // cruising
      EXPECT_LT((lone->velocity() - lone->desiredVelocity()).magnitude(), 1e-4f);
    }
    for (int k = 0; k < crowd.getAgentCount(); ++k) {
      const dtCrowdAgent* ag = crowd.getAgent(k);
      if (!ag->active) continue;
      ++steps;
      const bool sampled = ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE;
      const bool somethingNear = ag->nneis > 0 || ag->boundary.getSegmentCount() > 0;
      found += somethingNear;
      left += !sampled;
      EXPECT_TRUE(sampled || !somethingNear) << "frame " << i << ", agent " << k;
    }
  }
  EXPECT_GT(closest, 1.15f);  // swerving keeps clear; pushing past would bring them to about 1.0
  EXPECT_LT(strayed, 1e-3f);
  EXPECT_NEAR(fastest, 4.0f, 1e-3f);
  EXPECT_GT(found, steps / 10);  // the wall and the meeting were in reach for a good while
  EXPECT_GT(left, steps / 4);
  for (std::size_t k = 0; k < agents.size(); ++k)
    EXPECT_LT(Flat(agents[k]->transform().position(), routes[k].second), 0.3f) << "agent " << k;
}

TEST_F(NavTest, AgentWithoutPositionUpdatesFollowsTheGameAndWarps) {
  ASSERT_TRUE(Bake({Ground()}));
  NavMeshAgent* agent = MakeAgent({-10, 0, 0}, 0, false);
  agent->updateRotation = false;
  const Vector3 placed = agent->transform().position();
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));

  Vector3 body{-10, 0.2f, 0};
  for (int i = 0; i < 50; ++i) {
    body.x += 0.1f;
    agent->SetNextPosition(body);
    Frames(1);
  }
  EXPECT_EQ(agent->transform().position(), placed);  // the game owns the transform
  EXPECT_LT(Flat(agent->nextPosition(), body), 0.05f);
  const auto corners = agent->path().corners;
  ASSERT_FALSE(corners.empty());
  EXPECT_LT(Flat(corners.front(), body), 0.05f);
  EXPECT_NEAR(agent->remainingDistance(), 15.0f, 0.3f);

  ASSERT_TRUE(agent->Warp({0, 0, 8}));
  EXPECT_LT(Flat(agent->nextPosition(), {0, 0, 8}), 0.05f);
  EXPECT_LT(Flat(agent->path().corners.front(), {0, 0, 8}), 0.05f);
  EXPECT_LT(Flat(agent->path().corners.back(), {10, 0, 0}), 0.05f);
  EXPECT_LT(Flat(agent->destination(), {10, 0, 0}), 0.05f);

  EXPECT_FALSE(agent->Warp({100, 0, 100}));
  EXPECT_EQ(LinesWith("cannot warp to (100.00, 0.00, 100.00): it is off the navigation mesh."), 1u);
}

TEST_F(NavTest, UnreachableDestinationsAreRefusedWithOneWarning) {
  ASSERT_TRUE(Bake({Ground({-10, 0, 0}, 10, 10), Ground({10, 0, 0}, 10, 10)}));  // two islands
  NavMeshAgent* agent = MakeAgent({-10, 0, 0}, 3);
  ASSERT_TRUE(agent->SetDestination({-8, 0, 0}));

  struct Case {
    Vector3 target;
    const char* message;
  } cases[] = {
      {{10, 0, 0}, "no path leads to (10.00, 0.00, 0.00)."},
      {{0, 0, 50}, "destination (0.00, 0.00, 50.00) is not on the navigation mesh."},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(agent->SetDestination({-8, 0, 0}));  // a success clears the warning
    EXPECT_FALSE(agent->SetDestination(c.target));
    EXPECT_FALSE(agent->SetDestination(c.target));
    EXPECT_EQ(LinesWith(c.message), 1u) << c.message;
    EXPECT_TRUE(agent->hasPath());  // the old path stays
    EXPECT_LT(Flat(agent->destination(), {-8, 0, 0}), 0.05f);
  }
}

TEST_F(NavTest, AgentOffTheMeshWarnsOnceAndJoinsWhenBaked) {
  NavMeshAgent* early = MakeAgent({0, 0, 0}, 3);  // before any bake: waits quietly
  NavMeshAgent* far = MakeAgent({100, 0, 0}, 3);
  EXPECT_FALSE(early->isOnNavMesh());
  ASSERT_TRUE(Bake({Ground()}));
  EXPECT_TRUE(early->isOnNavMesh());
  EXPECT_FALSE(far->isOnNavMesh());
  Frames(5);
  EXPECT_FALSE(far->SetDestination({0, 0, 0}));
  EXPECT_EQ(LinesWith("is not close enough to the navigation mesh at (100.00, 0.00, 0.00)."), 1u);
}

// A full crowd says so (not that the agent is off the mesh), once, and the
// agent joins as soon as a place frees.
TEST_F(NavTest, AgentBeyondTheCrowdsRoomWarnsOnceAndJoinsWhenAPlaceFrees) {
  ASSERT_TRUE(Bake({Ground()}));
  const int room = nav().crowd()->capacity();
  std::vector<NavMeshAgent*> members;
  for (int i = 0; i < room; ++i)  // a grid over the ground, 2 m apart
    members.push_back(MakeAgent({-16.0f + float(i % 16) * 2, 0, -16.0f + float(i / 16) * 2}, 0));
  ASSERT_TRUE(std::all_of(members.begin(), members.end(), [](NavMeshAgent* a) { return a->isOnNavMesh(); }));
  NavMeshAgent* late = MakeAgent({0, 0, 17}, 0);
  Frames(3);
  EXPECT_FALSE(late->isOnNavMesh());
  EXPECT_EQ(LinesWith("cannot join the navigation crowd: it holds at most " + std::to_string(room) +
                      " agents and obstacles."),
            1u);
  EXPECT_EQ(LinesWith("is not close enough"), 0u);
  engine::DestroyImmediate(&members.back()->gameObject());
  Frames(1);
  EXPECT_TRUE(late->isOnNavMesh());
}

}  // namespace
}  // namespace navtest
