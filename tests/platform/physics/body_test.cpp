/*
 * Puts bodies, compound bodies and colliders through a simulated world and checks where they end
 * up, how fast they move and which limits hold them. A test builds objects with the fixture's
 * helpers, sets forces or constraints on the Rigidbody, advances with Steps, then reads the
 * transform or the body. Tests about exact motion switch gravity off first, so what moves is moved
 * by the push under test. Loops that reuse the origin destroy their object before the next case,
 * or the two would overlap.
 */
#include <cmath>
#include <limits>

#include "tests/platform/physics/physics_fixture.h"

namespace physicstest {
namespace {

using engine::ForceMode;
namespace Freeze = engine::RigidbodyConstraints;

TEST_F(PhysicsTest, BodyFallsAndRestsOnABox) {
  Floor();
  GameObject* ball = Make("Ball", {0, 3, 0});
  Sphere(ball, 0.5f);
  engine::Rigidbody* body = Body(ball);
  // 150 steps of 0.02 s give 3 s to drop 2.5 and settle; the ball's centre then lies one radius,
  // 0.5, above the floor.
  Steps(150);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(body->velocity().magnitude(), 0.05f);
}

TEST_F(PhysicsTest, BodyFallsAndRestsOnAHeightField) {
  // A 10 x 10 field rising along X from 1 to 3; the box lands where it is 2 high.
  GameObject* ground = Make("Ground", {-5, 0, -5});
  auto* terrain = ground->AddComponent<engine::TerrainCollider>();
  terrain->resolutionX = terrain->resolutionZ = 3;
  terrain->size = {10, 0, 10};
  // Rows run along X, and heights are plain units here, since size.y is 0. Three samples over 10
  // units lie 5 apart, so world x = 0, which is 5 from the ground's corner, falls on the middle
  // column: height 2.
  terrain->heights = {1, 2, 3, 1, 2, 3, 1, 2, 3};
  EXPECT_FLOAT_EQ(terrain->SampleHeight(0, 0), 2);

  GameObject* crate = Make("Crate", {0, 6, 0});
  Box(crate, {1, 1, 1});
  // Only Y stays free: the crate can neither slide down the slope nor tip to lie flat on it, so
  // its resting height is predictable.
  Body(crate)->SetConstraints(Freeze::FreezeRotation | Freeze::FreezePositionX | Freeze::FreezePositionZ);
  Steps(150);
  // On a 1-in-5 slope a square box touches with its lower edge, about 0.1 below centre height.
  EXPECT_NEAR(crate->transform().position().y, 2.5f, 0.15f);
  EXPECT_GT(crate->transform().position().y, 2.3f);
}

TEST_F(PhysicsTest, ChildCollidersMakeOneCompoundBody) {
  Floor();
  GameObject* hull = Make("Hull", {0, 2, 0});
  engine::Rigidbody* body = Body(hull, 10);
  // Make takes a world position even with a parent: this box sits level with the hull at y = 2,
  // not 2 above it.
  Box(Make("Left", {-1, 2, 0}, &hull->transform()), {1, 1, 1});
  engine::BoxCollider* right = Box(Make("Right", {1, 2, 0}, &hull->transform()), {1, 1, 1});
  // A child with its own body is a separate body, not part of the hull.
  GameObject* turret = Make("Turret", {0, 3, 0}, &hull->transform());
  engine::SphereCollider* turretBall = Sphere(turret, 0.3f);
  // The body arrives after the sphere, so the collider must end up with this nearer body and not
  // with the hull's.
  Body(turret);

  EXPECT_EQ(right->attachedRigidbody(), body);
  EXPECT_EQ(turretBall->attachedRigidbody(), turret->GetComponent<engine::Rigidbody>());
  // Equal boxes at x = -1 and 1 balance at 0. These checks run before the first step, so the
  // compound must already be up to date when it is asked.
  EXPECT_NEAR(body->centerOfMass().x, 0, 1e-4f);
  EXPECT_EQ(world_->bodyCount(), 2u);

  Steps(150);
  // Both child boxes carry the hull: it rests level with their bottoms on the floor.
  EXPECT_NEAR(hull->transform().position().y, 0.5f, 0.03f);
  EXPECT_LT(Quaternion::Angle(hull->transform().rotation(), Quaternion::identity()), 1.0f);
}

TEST_F(PhysicsTest, MaxAngularVelocityHoldsUnderALargeTorque) {
  engine::Physics::SetGravity({});
  // A cap of 0 has to mean no spin at all, not "no limit".
  for (float cap : {0.0f, 2.0f, 7.0f}) {
    GameObject* wheel = Make("Wheel", {0, 0, 0});
    Sphere(wheel, 0.5f);
    engine::Rigidbody* body = Body(wheel, 100);
    body->SetMaxAngularVelocity(cap);
    for (int i = 0; i < 20; ++i) {
      // A torque lasts one step, so it is given again each time. A solid 100 kg ball of radius 0.5
      // has inertia 0.4 * 100 * 0.25 = 10, so uncapped it would gain 1e6 / 10 * 0.02 = 2000 rad/s
      // per step.
      body->AddRelativeTorque({0, 1e6f, 0});
      Steps(1);
      EXPECT_LE(body->angularVelocity().magnitude(), cap + 1e-3f) << "cap " << cap;
    }
    EXPECT_NEAR(body->angularVelocity().y, cap, 1e-3f);
    engine::DestroyImmediate(wheel);
  }
}

TEST_F(PhysicsTest, InfiniteAngularDragLocksRotation) {
  engine::Physics::SetGravity({});
  GameObject* wheel = Make("Wheel", {});
  Sphere(wheel, 0.5f);
  engine::Rigidbody* body = Body(wheel);
  body->SetAngularVelocity({0, 3, 0});
  body->SetAngularDrag(std::numeric_limits<float>::infinity());
  body->AddTorque({100, 100, 100});
  Steps(10);
  // Exactly zero, which a NaN from the infinite drag would fail too. The spin must go before it
  // turns the wheel: one step at 3 rad/s would already give 0.06 rad.
  EXPECT_EQ(body->angularVelocity().magnitude(), 0);
  EXPECT_EQ(wheel->transform().rotation(), Quaternion::identity());
}

struct FreezeCase {
  int flags;
  Vector3 push;       // velocity change
  Vector3 twist;      // angular velocity change
  Vector3 frozenAxis; // a world axis along which nothing may move
  // True checks the spin along frozenAxis, false the position. For an axis such as {1, 0, 1} the
  // dot product is x + z, so the pushes along both must share a sign or they could cancel out.
  bool rotation;
};

TEST_F(PhysicsTest, FreezeFlagsHoldTheirAxes) {
  engine::Physics::SetGravity({});
  const FreezeCase cases[] = {
      {Freeze::FreezePositionX, {3, 1, 0}, {}, {1, 0, 0}, false},
      {Freeze::FreezePositionY, {0, 2, 1}, {}, {0, 1, 0}, false},
      {Freeze::FreezeRotationY, {}, {1, 4, 0}, {0, 1, 0}, true},
      {Freeze::FreezePositionX | Freeze::FreezePositionZ | Freeze::FreezeRotationY, {2, 1, 2}, {0, 3, 1},
       {1, 0, 1}, false},
  };
  for (const FreezeCase& c : cases) {
    GameObject* block = Make("Block", {});
    Box(block, {1, 1, 1});
    engine::Rigidbody* body = Body(block);
    body->SetConstraints(c.flags);
    body->AddForce(c.push, ForceMode::VelocityChange);
    body->AddTorque(c.twist, ForceMode::VelocityChange);
    // 10 steps are 0.2 s, so a free push of 1 moves the block about 0.2, clear of the 0.1 asked
    // for below.
    Steps(10);
    if (c.rotation) {
      EXPECT_NEAR(Vector3::Dot(body->angularVelocity(), c.frozenAxis), 0, 1e-5f) << c.flags;
      EXPECT_GT(body->angularVelocity().magnitude(), 0.5f) << "other axes stay free";
    } else {
      EXPECT_NEAR(Vector3::Dot(block->transform().position(), c.frozenAxis), 0, 1e-5f) << c.flags;
      EXPECT_GT(block->transform().position().magnitude(), 0.1f) << "other axes stay free";
    }
    body->SetConstraints(Freeze::None);
    body->AddForce({1, 1, 1}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_GT(std::fabs(Vector3::Dot(body->velocity(), {1, 1, 1})), 0.5f) << "released";
    engine::DestroyImmediate(block);
  }
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
  engine::Physics::SetGravity({});
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one 0.02 s step for 10 along X on a 2 kg body
  };
  // Force and Impulse divide by the mass, Force and Acceleration scale with the step: 0.1, 0.2, 5
  // and 10.
  for (const Case& c : {Case{ForceMode::Force, 10 / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 10 * 0.02f},
                        Case{ForceMode::Impulse, 10 / 2.0f}, Case{ForceMode::VelocityChange, 10}}) {
    GameObject* puck = Make("Puck", {});
    Sphere(puck, 0.5f);
    engine::Rigidbody* body = Body(puck, 2);
    body->SetAngularDrag(0);
    body->AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << int(c.mode);
    Steps(1);  // a force lasts one step only
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << int(c.mode);
    engine::DestroyImmediate(puck);
  }
}

TEST_F(PhysicsTest, ABodyWithoutGravityFloatsButStillMoves) {
  GameObject* drone = Make("Drone", {0, 5, 0});
  Sphere(drone, 0.5f);
  engine::Rigidbody* body = Body(drone);
  body->SetUseGravity(false);
  Steps(10);
  body->AddForce({3, 0, 0}, ForceMode::VelocityChange);
  Steps(50);
  EXPECT_NEAR(drone->transform().position().y, 5, 1e-3f);
  EXPECT_NEAR(drone->transform().position().x, 3, 0.1f);
}

TEST_F(PhysicsTest, ForceAtAPointAlsoTurnsAndTorqueFollowsTheLeftHandedAxes) {
  engine::Physics::SetGravity({});
  GameObject* bar = Make("Bar", {});
  Box(bar, {2, 0.2f, 0.2f});
  engine::Rigidbody* body = Body(bar);
  body->SetAngularDrag(0);
  // Pushing the +X end forward (+Z) yaws the bar: the spin is about -Y.
  body->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
  // The lever (1, 0, 0) crossed with the push (0, 0, 1) gives (0, -1, 0), hence the negative Y
  // spin.
  Steps(1);
  EXPECT_GT(body->velocity().z, 0.9f);
  EXPECT_LT(body->angularVelocity().y, -0.1f);
  // A spin about -Y turns the transform left, as Quaternion::AngleAxis(-angle, up) does: +X swings to +Z.
  Steps(5);
  EXPECT_GT(Vector3::Dot(bar->transform().right(), {0, 0, 1}), 0.01f);
  const Vector3 tip = bar->transform().TransformPoint({1, 0, 0});
  EXPECT_NEAR(body->GetPointVelocity(tip).z,
              body->velocity().z + Vector3::Cross(body->angularVelocity(), tip - body->worldCenterOfMass()).z, 1e-4f);
}

TEST_F(PhysicsTest, KinematicMovePushesADynamicBody) {
  engine::Physics::SetGravity({});
  GameObject* pusher = Make("Pusher", {0, 0, 0});
  Box(pusher, {1, 1, 1});
  engine::Rigidbody* kinematic = Body(pusher);
  kinematic->SetIsKinematic(true);
  GameObject* ball = Make("Ball", {1.2f, 0, 0});
  Sphere(ball, 0.5f);
  Body(ball);
  for (int i = 1; i <= 25; ++i) {
    // Targets are absolute and 0.04 apart, one per step. The faces start 0.2 apart, so contact
    // comes after about 5 steps; at the end the pusher's face is at 1.5 and the ball's centre must
    // be near 2.
    kinematic->MovePosition({0.04f * float(i), 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f);
  EXPECT_GT(ball->transform().position().x, 1.9f);
}

}  // namespace
}  // namespace physicstest
