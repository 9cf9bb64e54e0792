// What the game changes after set-up reaches the physics, although the world
// looks only at what its change counters and flags point to.
#include <algorithm>
#include <functional>
#include <iterator>

#include "tests/platform/physics/physics_fixture.h"

namespace physicstest {
namespace {

using engine::Physics;

// A ray straight down at x, z from well above: where it first meets a solid collider.
float GroundAt(float x, float z = 0) {
  // Sees colliders on all layers, layer 2 included, but no triggers. The ray spans y = 10 to -10,
  // and a miss returns -100, far below what it can hit, so a check for an expected height fails.
  engine::RaycastHit hit;
  if (!Physics::Raycast({x, 10, z}, {0, -1, 0}, hit, 20, Physics::AllLayers, engine::QueryTriggerInteraction::Ignore))
    return -100;
  return hit.point.y;
}

TEST_F(PhysicsTest, ChangesAfterSetUpReachThePhysics) {
  struct Case {
    const char* what;
    std::function<void(GameObject* hull, GameObject* turret)> change;
    std::function<void(GameObject* hull, GameObject* turret)> check;
  };
  // Heights in the checks follow from the tank built below. The turret's underside is 0.5 above
  // the hull's centre, so with the hull a trigger the tank sinks until that centre is at -0.5.
  // Scaled to twice its height, the hull stands 2 tall; it is probed at x - 0.8 because the turret
  // covers x - 0.5 to x + 0.5.
  const Case cases[] = {
      {"a turret turned on its resting hull moves its collider",
       [](GameObject*, GameObject* turret) { turret->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0)); },
       [](GameObject* hull, GameObject*) {
         // The barrel reaches from 1 to 2 beside the turret's centre, with its top at 1.25 + 0.1 =
         // 1.35. Taking the higher of the two probes keeps the check independent of which way a
         // positive turn goes.
         const float x = hull->transform().position().x;
         EXPECT_NEAR(std::max(GroundAt(x, 1.8f), GroundAt(x, -1.8f)), 1.35f, 0.05f) << "the barrel now points along Z";
         EXPECT_LT(GroundAt(x + 1.8f), 0.1f) << "and no longer along +X";
       }},
      {"a turret blown off gets its own body and leaves the hull",
       [](GameObject*, GameObject* turret) {
         turret->transform().SetParent(nullptr);
         Body(turret, 5)->SetVelocity({0, 0, 3});
       },
       [](GameObject* hull, GameObject* turret) {
         // The turret is 0.5 deep on either side, so past z = 0.5 it no longer covers the hull's
         // centre. The ray there must then meet the hull's top at 1, not the turret's at 1.5.
         EXPECT_GT(turret->transform().position().z, 0.5f);
         EXPECT_NEAR(hull->transform().position().z, 0, 0.05f) << "the hull did not go with it";
         EXPECT_LT(GroundAt(hull->transform().position().x), 1.1f) << "nor kept its collider";
       }},
      {"a hull moved to another layer falls through the floor that layer ignores",
       [](GameObject* hull, GameObject* turret) {
         // Hull and turret carry a box each and a layer belongs to the object, so both are moved.
         // The floor is on layer 0, which layer 9 is set to ignore before the tanks are made.
         hull->SetLayer(9);
         turret->SetLayer(9);
       },
       [](GameObject* hull, GameObject*) { EXPECT_LT(hull->transform().position().y, -1); }},
      {"a hull made a trigger sinks until its turret rests on the floor",
       [](GameObject* hull, GameObject*) { hull->GetComponent<engine::BoxCollider>()->SetIsTrigger(true); },
       [](GameObject* hull, GameObject*) { EXPECT_NEAR(hull->transform().position().y, -0.5f, 0.05f); }},
      {"a scaled hull stands taller",
       [](GameObject* hull, GameObject*) { hull->transform().SetLocalScale({1, 2, 1}); },
       [](GameObject* hull, GameObject*) { EXPECT_NEAR(GroundAt(hull->transform().position().x - 0.8f), 2, 0.05f); }},
      {"a frozen hull keeps its place when pushed",
       [](GameObject* hull, GameObject*) {
         // At 4 m/s the 40 steps, 0.8 s, would carry a free hull about 3 m. The check expects x =
         // -15 + 5 * 5 = 10, where the last 5 is this case's index in the table: moving the case
         // means changing that number.
         auto* body = hull->GetComponent<engine::Rigidbody>();
         body->SetConstraints(engine::RigidbodyConstraints::FreezePosition);
         body->SetVelocity({4, 0, 0});
       },
       [](GameObject* hull, GameObject*) { EXPECT_NEAR(hull->transform().position().x, -15 + 5 * 5, 1e-3f); }},
      {"a deactivated hull leaves the world",
       [](GameObject* hull, GameObject*) { hull->SetActive(false); },
       [](GameObject* hull, GameObject*) { EXPECT_NEAR(GroundAt(hull->transform().position().x), 0, 1e-4f); }},
  };
  // Each case gets its own tank, side by side on one floor, so all run in the same steps.
  Physics::IgnoreLayerCollision(9, 0);
  // The floor reaches from x = -20 to 20. The seven tanks stand at -15 to 15, and the last barrel
  // ends at 17, so one more case would not fit.
  Floor();
  struct Tank {
    GameObject *hull, *turret;
  };
  std::vector<Tank> tanks;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const float x = -15 + 5 * float(i);
    // A hull 1 high resting on the floor, a turret on it with a barrel along +X.
    GameObject* hull = Make("Hull", {x, 0.5f, 0});
    Box(hull, {2, 1, 2});
    Body(hull, 20);
    GameObject* turret = Make("Turret", {x, 1.25f, 0}, &hull->transform());
    Box(turret, {1, 0.5f, 1});
    Box(Make("Barrel", {x + 1.5f, 1.25f, 0}, &turret->transform()), {1, 0.2f, 0.2f});
    tanks.push_back({hull, turret});
  }
  Steps(30);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    // Confirms the common start before a change is made: the barrel's top is found at 1.35.
    // Without it, a check could pass on a tank that had never stood properly.
    ASSERT_NEAR(GroundAt(tanks[i].hull->transform().position().x + 1.8f), 1.35f, 0.05f);
    cases[i].change(tanks[i].hull, tanks[i].turret);
  }
  Steps(40);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    cases[i].check(tanks[i].hull, tanks[i].turret);
  }
}

TEST_F(PhysicsTest, CollidersJoinTheNearestBodyAboveThemAsBodiesComeAndGo) {
  Physics::SetGravity({});
  GameObject* hull = Make("Hull", {0, 0, 0});
  auto* hullBox = Box(hull, {2, 1, 2});
  auto* hullBody = Body(hull, 20);
  GameObject* turret = Make("Turret", {0, 1, 0}, &hull->transform());
  auto* turretBox = Box(turret, {1, 0.5f, 1});
  auto* barrel = Box(Make("Barrel", {1.5f, 1, 0}, &turret->transform()), {1, 0.2f, 0.2f});
  Steps(2);
  using Owners = std::vector<const engine::Rigidbody*>;
  const auto owners = [&] { return Owners{hullBox->attachedRigidbody(), turretBox->attachedRigidbody(), barrel->attachedRigidbody()}; };
  ASSERT_EQ(owners(), (Owners{hullBody, hullBody, hullBody}));

  auto* turretBody = Body(turret, 5);
  // Ownership is asked for with no step in between, both here and after the body is destroyed, so
  // it must follow at once. The barrel has no body of its own and goes with the nearest one above
  // it.
  EXPECT_EQ(owners(), (Owners{hullBody, turretBody, turretBody})) << "a new body takes the colliders on its object and below";
  Steps(1);
  engine::DestroyImmediate(turretBody);
  EXPECT_EQ(owners(), (Owners{hullBody, hullBody, hullBody})) << "and hands them back to the body above when it goes";
  Steps(1);
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1.5f, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.collider, barrel) << "the barrel is in the world again, on the hull";
  EXPECT_EQ(hit.rigidbody(), hullBody);

  engine::DestroyImmediate(turretBox);
  hullBody->SetMass(30);  // built again from the colliders it has left
  Steps(1);
  // The turret's box would have been met at 1.25. With it gone the ray goes on to the hull's top
  // at 0.5.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.collider, hullBox) << "the removed turret is not part of the rebuilt hull";
  ASSERT_TRUE(Physics::Raycast({1.5f, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.collider, barrel);
  EXPECT_EQ(hit.rigidbody(), hullBody);
}

TEST_F(PhysicsTest, ARidingTriggerFollowsItsBodyAndAListenerAddedLaterHearsIt) {
  Physics::SetGravity({});
  GameObject* ball = Make("Ball", {0, 0, 0});
  Sphere(ball, 0.5f);
  auto* body = Body(ball);
  GameObject* sensor = Make("Sensor", {0, 0, 1}, &ball->transform());
  Box(sensor, {0.5f, 0.5f, 0.5f})->SetIsTrigger(true);
  GameObject* post = Make("Post", {0, 0, 5.5f});
  Box(post, {1, 1, 1});
  Steps(2);
  // The post has been through two steps by now, so the world has to notice a listener that joins
  // an object it already knows.
  auto* log = post->AddComponent<ContactLog>();
  body->SetVelocity({0, 0, 5});
  // The ball's centre is then near z = 4 and its front at 4.5, short of the post's face at 5. The
  // sensor spans 4.75 to 5.25 and overlaps the post.
  Steps(40);  // 4 m on: the sensor 1 m ahead of the ball has reached the post, the ball has not
  EXPECT_GE(log->Count("TriggerEnter"), 1);
  engine::RaycastHit hit;
  // Looks back from just ahead of the sensor, whose far face is 1.25 from the ball's centre. The
  // start lies within the post, yet the sensor is the hit expected.
  ASSERT_TRUE(Physics::Raycast({0, 0, ball->transform().position().z + 1.4f}, {0, 0, -1}, hit, 1));
  EXPECT_EQ(hit.collider->gameObject().name(), "Sensor") << "the trigger sits on the moved ball";
}

}  // namespace
}  // namespace physicstest
