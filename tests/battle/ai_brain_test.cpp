// The AI brain on a real tank: patrol, assignment, detection, chase, approach,
// the first shot, giving up a hidden target, and getting stuck.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "battle/ai_hand_control_cs.h"
#include "platform/core/time.h"
#include "platform/math/random.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "tests/battle/ai_fixture.h"
#include "vehicle/fire_control_cs.h"

namespace battletest {
namespace {

using engine::Vector3;

// Game time is summed frame by frame; this much is rounding, not a frame.
constexpr double kTick = 1e-4;

// Every test builds a small scene on baked ground, steps it frame by frame and reads the brain's
// public fields to see what it decided. The ground is baked first, and whatever is added
// afterwards, such as a wall or a block, is met by the tank as a surprise on its path. Until is
// the shared way to wait: it steps one frame, then asks the condition, so an event is caught in
// the frame it happens and a condition that already holds still costs one frame. Times come from
// the game clock, which makes limits such as one second of sight independent of the machine's
// speed.
class AIBrain : public AIScene {
 protected:
  float Distance(engine::GameObject* a, engine::GameObject* b) {
    return Vector3::Distance(Hull(a)->transform().position(), Hull(b)->transform().position());
  }
  // Steps frame by frame until done() or the time is up; true when done.
  template <class Done>
  bool Until(double seconds, Done done) {
    for (int i = 0; i < int(seconds / kFrame); ++i) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }
};

TEST_F(AIBrain, PatrolsItsWaypointsInOrder) {
  BakedGround();
  Controller();
  engine::GameObject* pack = WaypointPack({{0, 1, 30}, {25, 1, 40}, {-20, 1, 20}});
  engine::GameObject* tank = AITank({0, 1.3f, 0}, 0, 1, pack);
  battle::AI_Control_CS* brain = Brain(tank);
  // The brain has its waypoints only once it has run a frame, so nothing about them can be checked
  // earlier.
  Frames(1);
  ASSERT_EQ(brain->wayPoints.size(), 3u);
  EXPECT_EQ(brain->nextWayPoint, 0);
  ASSERT_TRUE(Until(40, [&] { return brain->nextWayPoint == 1; })) << "never reached the first waypoint";
  // Measured in the very frame the index moved on, when the tank must be at the waypoint's radius;
  // the extra 1 is slack for the movement within that frame and the height difference.
  EXPECT_LT(Vector3::Distance(brain->transform().position(), {0, 1, 30}), brain->waypointRadius + 1);
  EXPECT_TRUE(Until(40, [&] { return brain->nextWayPoint == 2; })) << "never reached the second waypoint";
}

TEST_F(AIBrain, ChasesItsAssignedTargetStopsWithinReachAndFiresAfterASecondOfSight) {
  BakedGround();
  auto* controller = Controller();
  // The single waypoint lies at the tank's own start, so any real drive towards the target comes
  // from the chase and not from the patrol.
  engine::GameObject* hunter = AITank({0, 1.3f, 0}, 0, 1, WaypointPack({{0, 1, 0}}));
  battle::AI_Control_CS* brain = Brain(hunter);
  // The target stands 100 away, so the hunter has to cover some 55 before it may stop.
  brain->approachDistance = 45;
  engine::GameObject* target = IdleTank({0, 1.3f, 100}, 180, 0);
  auto* gun = hunter->GetComponentInChildren<vehicle::Fire_Control_CS>();

  std::optional<double> assigned, detected, chasing, stopped, fired;
  bool firedBeforeASecond = false, droveWhileApproaching = false;
  double sightSince = -1;
  // The result of Until is not used: each moment is noted the first time it is seen, and the
  // assertions below name the step that never came.
  Until(40, [&] {
    const double now = engine::Time::timeAsDouble();
    if (!assigned && brain->targetTransform) assigned = now;
    if (brain->detectFlag && sightSince < 0) sightSince = now;
    // Losing sight restarts the count. With sight from 5.0 s, lost at 5.4 s and back at 6.0 s, a
    // shot at 6.7 s has only 0.7 s of unbroken sight and is flagged, although it comes 1.7 s after
    // the first detection.
    if (!brain->detectFlag) sightSince = -1;
    if (!detected && brain->detectFlag) detected = now;
    if (!chasing && brain->actionType == 1) chasing = now;
    if (brain->approachFlag && brain->speedOrder != 0) droveWhileApproaching = true;
    if (!stopped && brain->approachFlag) stopped = now;
    // The gun leaves its ready state on firing, so the first frame in which it is not ready is
    // taken as the shot.
    if (!fired && !gun->isReady) {
      fired = now;
      firedBeforeASecond = sightSince < 0 || now - sightSince < 1 - kTick;
    }
    return fired && stopped;
  });
  ASSERT_TRUE(assigned) << "the controller never assigned a target";
  EXPECT_GT(*assigned, controller->callAIInterval);
  EXPECT_EQ(brain->targetTransform.get(), &Hull(target)->transform());
  ASSERT_TRUE(detected);
  ASSERT_TRUE(chasing);
  ASSERT_TRUE(stopped) << "never stopped to face the target";
  EXPECT_LT(Distance(hunter, target), brain->approachDistance);
  EXPECT_FALSE(droveWhileApproaching);
  ASSERT_TRUE(fired) << "never fired";
  EXPECT_FALSE(firedBeforeASecond);
  EXPECT_GE(*fired - *detected, 1.0 - kTick);
}

TEST_F(AIBrain, GivesUpAHiddenTargetAfterLostCountOfSearches) {
  BakedGround();
  Controller();
  engine::GameObject* hunter = AITank({0, 1.3f, 0}, 0, 1, WaypointPack({{0, 1, 0}}));
  battle::AI_Control_CS* brain = Brain(hunter);
  brain->lostCount = 4;
  // A reach of 10 against a distance of 120 keeps the tank chasing, so it does not stop to face
  // the target before the wall is up.
  brain->approachDistance = 10;
  IdleTank({0, 1.3f, 120}, 180, 0);
  ASSERT_TRUE(Until(20, [&] { return brain->actionType == 1; })) << "never started the chase";

  // A wall rises between them: every later search fails.
  const Vector3 between = (brain->transform().position() + brain->targetTransform->position()) * 0.5f;
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->transform().SetPosition({between.x, 10, between.z});
  wall->AddComponent<engine::BoxCollider>()->size = {80, 20, 1};
  const double hidden = engine::Time::timeAsDouble();
  ASSERT_TRUE(Until(15, [&] { return brain->actionType == 0; }));
  // Searches at 0.2, 1.2, 2.2 and 3.2 s after the wall would end the chase at 3.2 s; the upper
  // limit of 5.5 s leaves room for a later start.
  const double gaveUp = engine::Time::timeAsDouble() - hidden;
  // Four unseen searches, one a second; the first may come at once.
  EXPECT_GT(gaveUp, 3.0);
  EXPECT_LT(gaveUp, 5.5);
  EXPECT_FALSE(brain->targetTransform);
  EXPECT_FALSE(brain->detectFlag);
}

TEST_F(AIBrain, StuckBehindAMovableBodyStopsThenEscapesAfterThreeSeconds) {
  BakedGround();
  Controller();
  engine::GameObject* tank = AITank({0, 1.3f, 0}, 0, 1, WaypointPack({{0, 1, 40}, {30, 1, 40}}));
  battle::AI_Control_CS* brain = Brain(tank);
  engine::GameObject* block = engine::GameObject::Create("Block");
  block->transform().SetPosition({0, 1.5f, 9});
  // The block is 8 wide and stands across the straight way to the first waypoint. As a kinematic
  // body it is not pushed aside, so the tank stays stuck.
  block->AddComponent<engine::BoxCollider>()->size = {8, 3, 1};
  block->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  battle::AI_Hand_Control_CS* hand = brain->handScript.get();

  ASSERT_TRUE(Until(20, [&] { return hand->stopFlag; })) << "the hand never felt the block";
  const double stuck = engine::Time::timeAsDouble();
  EXPECT_EQ(brain->speedOrder, 0);
  const int wayPointBefore = brain->nextWayPoint;
  // The escape is drawn at random, so either outcome ends the wait: a dropped obstacle or a step
  // to another waypoint.
  ASSERT_TRUE(Until(6, [&] { return brain->obstacleFlag || brain->nextWayPoint != wayPointBefore; }));
  EXPECT_GE(engine::Time::timeAsDouble() - stuck, 3.0 - kTick);
  EXPECT_EQ(brain->obstacleFlag, engine::FindObjectOfType<engine::NavMeshObstacle>() != nullptr);
}

class EscapeDraw : public AIBrain, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(EscapeDraw, DropsAnObstacleOneTimeInThreeElseTakesTheNextWaypoint) {
  BakedGround();
  Controller();
  engine::GameObject* tank = AITank({0, 1.3f, 0}, 0, 1, WaypointPack({{0, 1, 40}, {30, 1, 40}, {30, 1, 0}}));
  battle::AI_Control_CS* brain = Brain(tank);
  Frames(1);
  // Predicts the brain's draw with a separate generator on the same seed: Range(0, 3) gives 0, 1
  // or 2, and only 0 drops an obstacle.
  const bool drop = engine::Random(GetParam()).Range(0, 3) == 0;
  // The shared generator is seeded right before the call, after the set-up frame. A draw by
  // anything else in between would shift the sequence and break the prediction.
  engine::Rand::InitState(GetParam());
  brain->Escape_Stuck();
  Frames(1);
  EXPECT_EQ(engine::FindObjectOfType<engine::NavMeshObstacle>() != nullptr, drop);
  EXPECT_EQ(brain->obstacleFlag, drop);
  EXPECT_EQ(brain->nextWayPoint, drop ? 0 : 1);
  if (!drop) return;
  // No second obstacle while the first one's 20 s run.
  brain->Escape_Stuck();
  Frames(1);
  std::vector<engine::NavMeshObstacle*> obstacles = engine::FindObjectsOfType<engine::NavMeshObstacle>();
  EXPECT_EQ(obstacles.size(), 1u);
  EXPECT_EQ(brain->nextWayPoint, 1);
  // Half a second more than the obstacle's 20 s, so its removal is certain to have run.
  Seconds(20.5);
  EXPECT_FALSE(brain->obstacleFlag);
  EXPECT_EQ(engine::FindObjectOfType<engine::NavMeshObstacle>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Seeds, EscapeDraw, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u),
                         [](const ::testing::TestParamInfo<std::uint64_t>& info) { return "Seed" + std::to_string(info.param); });

TEST_F(AIBrain, DroppedObstacleReroutesTheAgentsAroundIt) {
  BakedGround();
  engine::GameObject* walker = engine::GameObject::Create("Walker");
  walker->transform().SetPosition({0, 0, -20});
  auto* agent = walker->AddComponent<engine::NavMeshAgent>();
  // With no speed the walker stays put, so only the obstacle can change its path.
  agent->speed = 0;
  ASSERT_TRUE(agent->SetDestination({0, 0, 20}));
  Frames(1);
  const std::size_t straight = agent->path().corners.size();
  // Two corners, the start and the end, mean a straight line. The obstacle is then placed at the
  // origin, halfway between them, and any detour adds corners.
  EXPECT_EQ(straight, 2u);
  engine::Instantiate(engine::TemplateRef{engine().FindTemplate("AI_Obstacle")}, {0, 0, 0},
                      engine::Quaternion::identity());
  Frames(2);
  EXPECT_GT(agent->path().corners.size(), straight);
}

TEST_F(AIBrain, ATargetRemovedFromTheSceneIsDroppedEvenWithoutAChase) {
  BakedGround();
  Controller();
  battle::AI_Control_CS* brain = Brain(AITank({0, 1.3f, 0}, 0, 1, WaypointPack({{0, 1, 0}})));
  brain->noChase = true;
  engine::GameObject* target = IdleTank({0, 1.3f, 60}, 180, 0);
  ASSERT_TRUE(Until(10, [&] { return brain->detectFlag; }));
  EXPECT_EQ(brain->actionType, 0) << "noChase keeps it on its waypoints";
  engine::Destroy(target);
  Frames(2);
  EXPECT_FALSE(brain->targetTransform);
  EXPECT_FALSE(brain->detectFlag) << "a stale sighting would keep the controller from assigning anew";
}

TEST_F(AIBrain, AnEmptyPackOrAnUnknownPatrolTypeIsWarnedAndTheTankHoldsOrPatrolsInOrder) {
  BakedGround();
  Controller();
  engine::GameObject* emptyPack = WaypointPack({});
  battle::AI_Control_CS* holder = Brain(AITank({0, 1.3f, 0}, 0, 1, emptyPack));
  battle::AI_Control_CS* odd = Brain(AITank({30, 1.3f, 0}, 0, 1, WaypointPack({{30, 1, 30}, {30, 1, 60}})));
  // Set before the first frame, so the brain finds the odd value when it sets itself up and falls
  // back to 0.
  odd->patrolType = 7;
  Frames(2);
  EXPECT_TRUE(engine::Log::Contains("Waypoint pack 'Waypoints' has no waypoints; the tank holds its place."));
  EXPECT_TRUE(engine::Log::Contains("is neither 0 nor 1; its waypoints are visited in order."));
  ASSERT_EQ(holder->wayPoints.size(), 1u);
  // The empty pack is replaced by one waypoint at the tank's own place, which is what makes it
  // hold.
  EXPECT_LT(Vector3::Distance(holder->wayPoints[0], holder->transform().position()), 0.5f);
  EXPECT_EQ(odd->patrolType, 0);
  EXPECT_EQ(odd->nextWayPoint, 0);
}

TEST_F(AIBrain, WithoutEyeOrHandTheBrainRemovesItselfWithOneError) {
  BakedGround();
  Controller();
  engine::GameObject* tank = AITank({0, 1.3f, 0}, 0, 1);
  battle::AI_Control_CS* rigged = Brain(tank);
  // A copy of the brain without its eye, on the same hull.
  engine::GameObject* spare = engine::GameObject::Create("Spare_Core", rigged->transform().parent());
  // While the object is inactive the new brain does not start, which leaves time to give it the
  // hand. Switching it on then runs its set-up with only the eye missing.
  spare->SetActive(false);
  auto* blind = spare->AddComponent<battle::AI_Control_CS>();
  blind->handScript = rigged->handScript.get();
  spare->SetActive(true);
  Frames(1);
  EXPECT_TRUE(engine::Log::Contains("'AI_Eye' is not assigned."));
  EXPECT_EQ(spare->GetComponent<battle::AI_Control_CS>(), nullptr);
  EXPECT_NE(Brain(tank), nullptr) << "the rigged brain stays";
}

}  // namespace
}  // namespace battletest
