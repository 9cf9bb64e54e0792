/*
 * Checks what ray, line and sphere casts and sphere overlaps report, and how layer masks and the
 * layer collision matrix decide what is seen or touched. The tests build small scenes with the
 * fixture's helpers and compare the hits with distances that follow from the scene, or with a
 * second query. Many of them query without running a step, so new colliders must show up in casts
 * at once. The tests on falling bodies step the world and judge by the height a body ends at.
 */
#include <cmath>

#include "tests/platform/physics/physics_fixture.h"

namespace physicstest {
namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;

// Along +Z from the origin: a trigger at 3, a wall on layer 2 at 5, a wall on layer 9 at 7, a body at 10.
class CastTest : public PhysicsTest {
 protected:
  // The base set-up comes first: it makes the engine and resets the physics settings, which would
  // undo the gravity set here. Without gravity the ball stays on the line of the casts. The boxes
  // are 0.2 deep, so their near faces are at 2.9, 4.9 and 6.9.
  void SetUp() override {
    PhysicsTest::SetUp();
    Physics::SetGravity({});
    trigger = Box(Make("Trigger", {0, 0, 3}), {2, 2, 0.2f});
    trigger->SetIsTrigger(true);
    GameObject* ignored = Make("Ignored", {0, 0, 5});
    ignored->SetLayer(2);
    ignoredWall = Box(ignored, {2, 2, 0.2f});
    GameObject* wall = Make("Wall", {0, 0, 7});
    wall->SetLayer(9);
    wall9 = Box(wall, {2, 2, 0.2f});
    GameObject* target = Make("Target", {0, 0, 10});
    ball = Sphere(target, 0.5f);
    Body(target);
  }
  engine::BoxCollider* trigger = nullptr;
  engine::BoxCollider* ignoredWall = nullptr;
  engine::BoxCollider* wall9 = nullptr;
  engine::SphereCollider* ball = nullptr;
};

TEST_F(CastTest, RaycastHitsTriggersFirstAndSkipsLayerTwoByDefault) {
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3{}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, trigger);
  EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 2.9f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  EXPECT_EQ(hit.rigidbody(), nullptr);

  // With triggers ignored the wall on layer 2 would come next, at 4.9, but DefaultRaycastLayers
  // leaves that layer out, so the wall on layer 9 is hit first.
  ASSERT_TRUE(Physics::Raycast(Vector3{}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, wall9);
  EXPECT_FALSE(Physics::Raycast(Vector3{}, {0, 0, 1}, 2.5f)) << "out of reach";
  EXPECT_FALSE(Physics::Raycast(Vector3{}, Vector3{}, 100)) << "no direction";
}

TEST_F(CastTest, RaycastAllIsSortedAndFollowsTheMask) {
  struct Case {
    int mask;
    std::vector<engine::Collider*> expected;
  };
  // The lists are compared in order, nearest first. In the third mask the shifts bind before the
  // |, so ~ clears bits 2 and 9 and both walls drop out.
  const Case cases[] = {
      {Physics::AllLayers, {trigger, ignoredWall, wall9, ball}},
      {Physics::DefaultRaycastLayers, {trigger, wall9, ball}},
      {~(1 << 2 | 1 << 9), {trigger, ball}},
      {1 << 9, {wall9}},
  };
  for (const Case& c : cases) {
    std::vector<engine::Collider*> got;
    for (const engine::RaycastHit& h : Physics::RaycastAll(Vector3{}, {0, 0, 1}, 100, c.mask)) got.push_back(h.collider);
    EXPECT_EQ(got, c.expected) << "mask " << c.mask;
  }
  const auto hits = Physics::RaycastAll(engine::Ray({0, 0, 0}, {0, 0, 1}), 100);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[2].rigidbody(), ball->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(hits[2].transform(), &ball->transform());
}

// The single-hit cast must give exactly the hit the all-hits cast sorts first. The scene has what the
// two could part on: twin walls whose faces tie (the lower instance id goes first), a body of three
// child colliders on two layers, a terrain whose triangles the ray crosses, a trigger.
TEST_F(PhysicsTest, RaycastGivesTheHitRaycastAllSortsFirst) {
  // Two boxes at the same spot, at three depths: their faces are equally far along a ray, so the
  // single cast must break the tie just as the sorted list does.
  for (float z : {4.0f, 6.0f, 8.0f}) {
    for (int i = 0; i < 2; ++i) Box(Make("Twin", {0, 1, z}), {2, 2, 0.2f});
  }
  GameObject* tank = Make("Tank", {3, 1.5f, 5});
  Body(tank);
  Box(tank, {2, 1, 3});
  GameObject* turret = Make("Turret", {3, 2.2f, 5}, &tank->transform());
  Sphere(turret, 0.6f);
  GameObject* wheel = Make("Wheel", {2, 1, 5}, &tank->transform());
  wheel->SetLayer(9);
  Sphere(wheel, 0.5f);
  Box(Make("Trigger", {-3, 1, 5}), {2, 2, 2})->SetIsTrigger(true);
  GameObject* ground = Make("Ground", {-10, 0, -10});
  auto* terrain = ground->AddComponent<engine::TerrainCollider>();
  // Five by five samples need 25 heights. The two remainders give uneven ground from -0.6 (k = 3)
  // to 0.6 (k = 8).
  terrain->resolutionX = terrain->resolutionZ = 5;
  terrain->size = {20, 0, 20};
  for (int k = 0; k < 25; ++k) terrain->heights.push_back(0.3f * float(k % 3) - 0.2f * float(k % 4));

  const Vector3 origins[] = {{0, 1, 0}, {3, 4, 0}, {-4, 3, 10}, {6, 0.5f, 5}, {0.4f, 1.2f, 12}};
  const int masks[] = {Physics::AllLayers, ~(1 << 9), 1 << 9};
  int hits = 0;
  for (const Vector3& origin : origins) {
    for (int d = 0; d < 40; ++d) {
      const float yaw = 0.157f * float(d), pitch = -0.05f * float(d % 8);
      const Vector3 direction{std::sin(yaw), pitch, std::cos(yaw)};
      for (int mask : masks) {
        for (auto triggers : {QueryTriggerInteraction::Collide, QueryTriggerInteraction::Ignore}) {
          const auto all = Physics::RaycastAll(origin, direction, 30, mask, triggers);
          engine::RaycastHit hit;
          const bool found = Physics::Raycast(origin, direction, hit, 30, mask, triggers);
          ASSERT_EQ(found, !all.empty()) << "ray " << d;
          if (!found) continue;
          ++hits;
          EXPECT_EQ(hit.collider, all[0].collider) << "ray " << d << " mask " << mask;
          EXPECT_EQ(hit.distance, all[0].distance);
          EXPECT_EQ(hit.point, all[0].point);
          EXPECT_EQ(hit.normal, all[0].normal);
        }
      }
    }
  }
  EXPECT_GT(hits, 300);  // most rays hit something: the comparison is not vacuous
}

// Long low rays over a rolling field with a cliff: each must stop at the first place it meets the
// ground, wherever along it that is (a vertical ray down at any point tells the ground's height there).
TEST_F(PhysicsTest, ALowRayOverTerrainStopsWhereItFirstMeetsTheGround) {
  GameObject* ground = Make("Ground", {-32, 0, -32});
  auto* terrain = ground->AddComponent<engine::TerrainCollider>();
  terrain->resolutionX = terrain->resolutionZ = 33;
  terrain->size = {64, 0, 64};
  for (int z = 0; z < 33; ++z) {
    for (int x = 0; x < 33; ++x)
      terrain->heights.push_back(1.5f * std::sin(0.45f * float(x)) * std::cos(0.3f * float(z)) + (x > 20 ? 4.0f : 0.0f));
  }
  const auto groundAt = [](float x, float z) {
    engine::RaycastHit down;
    // A miss gives NaN, which fails both EXPECT_NEAR and EXPECT_GT, so a point off the field
    // cannot pass unnoticed.
    return Physics::Raycast(Vector3{x, 20, z}, {0, -1, 0}, down, 40) ? down.point.y : std::nanf("");
  };
  for (int d = 0; d < 48; ++d) {
    // The ground lies between -1.5 and 1.5 + 4 = 5.5. A ray starts at 7 or higher and ends at
    // -2.5, so it has to cross the surface. The field reaches 32 from the middle, and 28 keeps
    // both ends over it.
    const float yaw = 0.131f * float(d);
    const Vector3 from{-28 * std::cos(yaw), 7 + 0.1f * float(d % 7), -28 * std::sin(yaw)};
    const Vector3 to{28 * std::cos(yaw), -2.5f, 28 * std::sin(yaw)};
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast(from, to, hit)) << "ray " << d << " ends below the ground";
    EXPECT_NEAR(hit.point.y, groundAt(hit.point.x, hit.point.z), 1e-3f) << "ray " << d;
    // Checks 23 points between the start and the reported hit, both ends left out. Had the cast
    // skipped a nearer hill, such a point could lie under it.
    for (int k = 1; k < 24; ++k) {
      const Vector3 before = Vector3::Lerp(from, hit.point, float(k) / 24);
      EXPECT_GT(before.y, groundAt(before.x, before.z)) << "ray " << d << " passed through the ground at " << k;
    }
  }
}

TEST_F(PhysicsTest, CastsTellTheChildrenOfOneBodyApartByLayer) {
  // One body along +Z: a child on layer 9 at 4, one on layer 0 at 6 (the body's own object, on layer 3, has none).
  GameObject* hull = Make("Hull", {0, 0, 5});
  // The hull's layer differs from its children's, so the mask 1 << 3 must find nothing: a cast
  // goes by the layer of the collider's object, not of the body's.
  hull->SetLayer(3);
  Body(hull);
  GameObject* near = Make("Near", {0, 0, 4}, &hull->transform());
  near->SetLayer(9);
  engine::BoxCollider* nearBox = Box(near, {1, 1, 0.2f});
  engine::BoxCollider* farBox = Box(Make("Far", {0, 0, 6}, &hull->transform()), {1, 1, 0.2f});
  struct Case {
    int mask;
    engine::Collider* expected;
  };
  const Case cases[] = {{Physics::AllLayers, nearBox}, {~(1 << 9), farBox}, {1 << 9, nearBox}, {1 << 3, nullptr}};
  for (const Case& c : cases) {
    engine::RaycastHit hit;
    const bool found = Physics::Raycast(Vector3{}, {0, 0, 1}, hit, 100, c.mask);
    EXPECT_EQ(found ? hit.collider : nullptr, c.expected) << "mask " << c.mask;
    const auto swept = Physics::SphereCastAll(Vector3{}, 0.1f, {0, 0, 1}, 100, c.mask);
    EXPECT_EQ(swept.empty() ? nullptr : swept[0].collider, c.expected) << "sphere, mask " << c.mask;
  }
}

TEST_F(PhysicsTest, ACollidersNewLayerCountsForCastsBeforeTheNextStep) {
  GameObject* hull = Make("Hull", {0, 0, 5});
  hull->SetLayer(3);
  Body(hull);
  GameObject* part = Make("Part", {0, 0, 4}, &hull->transform());
  part->SetLayer(9);
  engine::BoxCollider* box = Box(part, {1, 1, 0.2f});
  Steps(1);
  part->SetLayer(5);
  // The first round runs before a step has followed the change, the second after one. In both the
  // new layer must be found and the old one not.
  for (int stepped = 0; stepped < 2; ++stepped) {
    engine::RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3{}, {0, 0, 1}, hit, 100, 1 << 5)) << "steps since the change " << stepped;
    EXPECT_EQ(hit.collider, box);
    EXPECT_FALSE(Physics::Raycast(Vector3{}, {0, 0, 1}, 100, 1 << 9)) << "steps since the change " << stepped;
    EXPECT_EQ(Physics::SphereCastAll(Vector3{}, 0.1f, {0, 0, 1}, 100, 1 << 5).size(), 1u);
    Steps(1);
  }
}

TEST_F(CastTest, SphereCastAllFindsWhatARayMisses) {
  // Offset sideways by 1.3: a ray passes beside the 2-wide walls and the ball, a 0.5 sphere touches them.
  EXPECT_TRUE(Physics::RaycastAll(Vector3{1.3f, 0, 0}, {0, 0, 1}, 100).empty());
  std::vector<engine::Collider*> got;
  for (const engine::RaycastHit& h : Physics::SphereCastAll(Vector3{1.3f, 0, 0}, 0.5f, {0, 0, 1}, 100)) got.push_back(h.collider);
  EXPECT_EQ(got, (std::vector<engine::Collider*>{trigger, wall9}));
  // The mask and the trigger mode leave just wall9. The sphere touches its edge when its centre is
  // sqrt(0.5 * 0.5 - 0.3 * 0.3) = 0.4 before the face at 6.9, hence 6.5.
  const auto hits = Physics::SphereCastAll(Vector3{1.3f, 0, 0}, 0.5f, {0, 0, 1}, 100, ~(1 << 2),
                                           QueryTriggerInteraction::Ignore);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 6.5f, 0.02f);  // it grazes the wall's edge 0.3 beside its centre
}

TEST_F(CastTest, LinecastStopsAtItsEnd) {
  engine::RaycastHit hit;
  // This segment crosses the layer 2 wall, which the default mask skips, and ends 0.4 before
  // wall9's face. The last one runs backwards, so the ball is hit from its far side.
  EXPECT_FALSE(Physics::Linecast({0, 0, 3.5f}, {0, 0, 6.5f}));
  ASSERT_TRUE(Physics::Linecast({0, 0, 3.5f}, {0, 0, 8}, hit));
  EXPECT_EQ(hit.collider, wall9);
  EXPECT_TRUE(Physics::Linecast({0, 0, 12}, {0, 0, 8}, hit));
  EXPECT_EQ(hit.collider, ball);
}

TEST_F(CastTest, OverlapSphereListsNearestFirst) {
  // Without a mask the overlap reports layer 2 as well, unlike the casts. Both walls have their
  // nearer face 0.9 from the centre, and the one made first is expected first.
  std::vector<engine::Collider*> got = Physics::OverlapSphere({0, 0, 6}, 1.2f);
  EXPECT_EQ(got, (std::vector<engine::Collider*>{ignoredWall, wall9}));
  got = Physics::OverlapSphere({0, 0, 6}, 1.2f, 1 << 9);
  EXPECT_EQ(got, (std::vector<engine::Collider*>{wall9}));
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhetherABodyLandsOrFallsThrough) {
  for (bool ignore : {false, true}) {
    // Clears the pair set in the round before. The pair is set as (9, 11) and read back as (11,
    // 9): the order of the layers must not matter.
    Physics::ResetToDefaults();
    Physics::IgnoreLayerCollision(9, 11, ignore);
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(11, 9), ignore);
    GameObject* floor = Floor(11);
    GameObject* wheel = Make("Wheel", {0, 1, 0});
    wheel->SetLayer(9);
    Sphere(wheel, 0.5f);
    Body(wheel);
    Steps(60);
    if (ignore) EXPECT_LT(wheel->transform().position().y, -1);
    else EXPECT_NEAR(wheel->transform().position().y, 0.5f, 0.02f);
    engine::DestroyImmediate(wheel);
    engine::DestroyImmediate(floor);
  }
}

TEST_F(PhysicsTest, ChangingTheMatrixMidRunTakesEffect) {
  GameObject* floor = Floor(11);
  GameObject* wheel = Make("Wheel", {0, 1, 0});
  wheel->SetLayer(9);
  Sphere(wheel, 0.5f);
  Body(wheel);
  Steps(60);
  EXPECT_NEAR(wheel->transform().position().y, 0.5f, 0.02f);
  // The ball already rests on the floor, so the change has to reach a contact that exists, not
  // just contacts made later.
  Physics::IgnoreLayerCollision(9, 11);
  Steps(30);
  EXPECT_LT(wheel->transform().position().y, 0);
  (void)floor;
}

TEST_F(PhysicsTest, ChildColliderOnAnIgnoredLayerPassesThrough) {
  // A body on layer 11 with a child collider on layer 10 that collides with nothing.
  for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(10, layer);
  Floor(0);
  GameObject* hull = Make("Hull", {0, 2, 0});
  hull->SetLayer(11);
  Box(hull, {1, 1, 1});
  // The skirt's underside is 1.1 below the hull's centre, the hull's own just 0.5. If the floor
  // stopped the skirt, the hull would come to rest at 1.1 instead of 0.5.
  GameObject* skirt = Make("Skirt", {0, 1, 0}, &hull->transform());
  skirt->SetLayer(10);
  Box(skirt, {3, 0.2f, 3});
  Body(hull);
  Steps(120);
  EXPECT_NEAR(hull->transform().position().y, 0.5f, 0.03f) << "the hull's own box rests on the floor";
}

}  // namespace
}  // namespace physicstest
