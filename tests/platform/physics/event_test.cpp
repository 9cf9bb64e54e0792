/*
 * Checks which collision and trigger callbacks reach which components, in what order and with what
 * data, also while objects, colliders or listeners come and go. Listening components record what
 * they hear while Steps runs, and the test compares the record afterwards. A contact that lasts
 * many steps appears as a single Stay in the expected lists, so they describe phases and not
 * steps. The later tests rely on a pair being reported only while some component on it listens: a
 * new listener gets its own Enter, even if the overlap is old.
 */
#include "tests/platform/physics/physics_fixture.h"

namespace physicstest {
namespace {

TEST_F(PhysicsTest, CollisionEnterStayExitComeOnceEachWithNormalsIntoEachSide) {
  GameObject* floor = Floor();
  // The floor gets no body from this test, yet its listener must hear the same sequence as the
  // ball's.
  auto* floorLog = floor->AddComponent<ContactLog>();
  GameObject* ball = Make("Ball", {0, 1, 0});
  Sphere(ball, 0.5f);
  engine::Rigidbody* body = Body(ball);
  auto* ballLog = ball->AddComponent<ContactLog>();
  // The ball drops 0.5 and then rests. It must not bounce clear of the floor, since that would add
  // a second Enter. The upward velocity below, with gravity off, ends the contact for good.
  Steps(60);
  body->SetUseGravity(false);
  body->SetVelocity({0, 5, 0});
  Steps(20);

  const std::vector<std::string> expected{"CollisionEnter", "CollisionStay", "CollisionExit"};
  EXPECT_EQ(ballLog->calls, expected);
  EXPECT_EQ(floorLog->calls, expected);
  ASSERT_EQ(ballLog->enterNormals.size(), 1u);
  EXPECT_NEAR(ballLog->enterNormals[0].y, 1, 1e-3f) << "out of the floor into the ball";
  EXPECT_NEAR(floorLog->enterNormals[0].y, -1, 1e-3f);
}

// Records what a collision tells about the other side.
class Impact : public engine::Component {
 public:
  engine::Transform* other = nullptr;
  engine::Rigidbody* otherBody = nullptr;
  Vector3 relativeVelocity{};
  Vector3 impulse{};
  // Copies the values out, because the test reads them long after the callback. A further Enter
  // would overwrite them.
  void OnCollisionEnter(const engine::Collision& c) override {
    other = c.transform();
    otherBody = c.rigidbody();
    relativeVelocity = c.relativeVelocity;
    impulse = c.impulse;
  }
};

TEST_F(PhysicsTest, CollisionReportsTheOtherBodyItsSpeedAndThePush) {
  engine::Physics::SetGravity({});
  GameObject* hull = Make("Hull", {0, 0, 0});
  engine::Rigidbody* hullBody = Body(hull, 5);
  GameObject* plate = Make("Plate", {0, 0, 0.5f}, &hull->transform());
  Box(plate, {2, 2, 0.2f});
  GameObject* shell = Make("Shell", {0, 0, 3});
  Sphere(shell, 0.1f);
  // At 20 per second the shell moves 0.4 a step, twice the plate's thickness. Its centre goes 3,
  // 2.6 and so on to 0.6, so the sixth step reaches the plate, which spans 0.4 to 0.6.
  Body(shell)->SetVelocity({0, 0, -20});
  auto* impact = shell->AddComponent<Impact>();
  auto* hullImpact = hull->AddComponent<Impact>();
  Steps(20);
  EXPECT_EQ(impact->other, &hull->transform()) << "the body's transform, not the plate's";
  EXPECT_EQ(impact->otherBody, hullBody);
  // Seen from the shell, this is its own velocity minus the hull's as they were before the hit;
  // the solved velocity would no longer be near -20.
  EXPECT_NEAR(impact->relativeVelocity.z, -20, 1);
  EXPECT_GT(impact->impulse.z, 0) << "the plate pushes the shell back";
  EXPECT_NE(hullImpact->other, nullptr) << "the body's object hears its child collider's hit";
}

TEST_F(PhysicsTest, TriggerEnterAndExitOnceAsABodyPassesThrough) {
  engine::Physics::SetGravity({});
  GameObject* zone = Make("Zone", {0, 0, 5});
  Box(zone, {2, 2, 2})->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* ball = Make("Ball", {0, 0, 0});
  Sphere(ball, 0.5f);
  Body(ball)->SetVelocity({0, 0, 5});
  auto* ballLog = ball->AddComponent<ContactLog>();
  // The ball moves 0.1 a step and overlaps the zone while its centre is between 3.5 and 6.5, about
  // steps 35 to 65, so all three phases fit well inside the run.
  Steps(150);
  const std::vector<std::string> expected{"TriggerEnter", "TriggerStay", "TriggerExit"};
  EXPECT_EQ(zoneLog->calls, expected);
  EXPECT_EQ(ballLog->calls, expected);
  EXPECT_GT(ball->transform().position().z, 8) << "a trigger pushes nothing";
}

// Removes its own object (or another one) from inside a collision callback.
class Remover : public engine::Component {
 public:
  GameObject* victim = nullptr;
  bool immediate = false;
  void OnCollisionEnter(const engine::Collision&) override {
    if (!victim) return;
    immediate ? engine::DestroyImmediate(victim) : engine::Destroy(victim);
    // Cleared so that a later Enter does not remove the same object twice through a stale pointer.
    victim = nullptr;
  }
};

// Runs once with Destroy and once with DestroyImmediate. Both balls start at the same height with
// the same radius, so the second has its own landing in progress when the first one's callback
// removes it.
TEST_F(PhysicsTest, RemovingBodiesMidSimulationIsSafe) {
  for (bool immediate : {false, true}) {
    GameObject* floor = Floor();
    floor->AddComponent<ContactLog>();
    // Two balls land together; the first removes the second (and its hinge partner) when it lands.
    GameObject* first = Make("First", {0, 1, 0});
    Sphere(first, 0.5f);
    Body(first);
    GameObject* second = Make("Second", {3, 1, 0});
    Sphere(second, 0.5f);
    engine::Rigidbody* secondBody = Body(second);
    second->AddComponent<ContactLog>();
    GameObject* wheel = Make("Wheel", {3, 2.5f, 0});
    Sphere(wheel, 0.3f);
    Body(wheel);
    auto* hinge = wheel->AddComponent<engine::HingeJoint>();
    hinge->connectedBody = secondBody;
    auto* remover = first->AddComponent<Remover>();
    remover->victim = second;
    remover->immediate = immediate;
    Steps(60);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    // The hinge component stays on the wheel, which is still alive; just its joint in the world
    // has to go.
    EXPECT_EQ(world_->jointCount(), 0u) << "the hinge lost its partner";
    EXPECT_NEAR(first->transform().position().y, 0.5f, 0.02f);
    // Removing a body while others rest on it lets them fall.
    engine::DestroyImmediate(floor);
    // The ball has been lying still, so taking its support away must set it moving again without
    // any push.
    Steps(30);
    EXPECT_LT(first->transform().position().y, 0);
    engine::DestroyImmediate(first);
    engine::DestroyImmediate(wheel);
  }
}

TEST_F(PhysicsTest, AddingAndRemovingChildCollidersRebuildsTheBody) {
  Floor();
  GameObject* hull = Make("Hull", {0, 3, 0});
  // The body exists before it has any collider; the foot added below has to become part of it.
  Body(hull);
  GameObject* foot = Make("Foot", {0, 2, 0}, &hull->transform());
  engine::BoxCollider* footBox = Box(foot, {1, 1, 1});
  Steps(100);
  EXPECT_NEAR(hull->transform().position().y, 1.5f, 0.03f) << "resting on the foot, 1 below the hull";
  // Switching off the last collider must change the live body too, although it is at rest by now.
  footBox->SetEnabled(false);
  Steps(30);
  EXPECT_LT(hull->transform().position().y, 0) << "without a collider the body falls through";
  EXPECT_EQ(footBox->attachedRigidbody(), nullptr);
}

// A registered listener, and a registered component that hears nothing.
class ZoneListener : public ContactLog {};
class Quiet : public engine::Component {};

TEST_F(PhysicsTest, OnlyTypesWithCollisionCallbacksCountAsReceivers) {
  engine::RegisterComponent<ZoneListener>("ZoneListener");
  engine::RegisterComponent<Quiet>("Quiet");
  GameObject* o = Make("O", {});
  // ZoneListener declares no callback itself and inherits them from ContactLog.
  EXPECT_TRUE(o->AddComponent<ZoneListener>()->receivesPhysicsEvents()) << "overrides through a base count";
  EXPECT_FALSE(o->AddComponent<Quiet>()->receivesPhysicsEvents());
  EXPECT_FALSE(o->AddComponent<engine::BoxCollider>()->receivesPhysicsEvents());
}

TEST_F(PhysicsTest, ATriggerNobodyHearsReportsOnceAListenerArrives) {
  engine::RegisterComponent<ZoneListener>("ZoneListener");
  engine::RegisterComponent<Quiet>("Quiet");
  engine::Physics::SetGravity({});
  GameObject* zone = Make("Zone", {0, 0, 5});
  Box(zone, {2, 2, 2})->SetIsTrigger(true);
  // A component without callbacks must not make the zone count as heard.
  zone->AddComponent<Quiet>();
  GameObject* ball = Make("Ball", {0, 0, 0});
  Sphere(ball, 0.5f);
  Body(ball)->SetVelocity({0, 0, 5});
  Steps(50);  // the ball is inside the zone by now
  // After 50 steps the ball is at z = 5, some 15 steps past its entry. The late listener must
  // still get Enter first, then Stay and Exit.
  auto* log = zone->AddComponent<ZoneListener>();
  Steps(100);
  const std::vector<std::string> expected{"TriggerEnter", "TriggerStay", "TriggerExit"};
  EXPECT_EQ(log->calls, expected);
}

TEST_F(PhysicsTest, ATriggerWhoseListenerLeavesAndComesBackReportsAfresh) {
  engine::RegisterComponent<ZoneListener>("ZoneListener");
  engine::Physics::SetGravity({});
  GameObject* zone = Make("Zone", {0, 0, 0});
  Box(zone, {4, 4, 4})->SetIsTrigger(true);
  GameObject* ball = Make("Ball", {0, 0, 0});
  Sphere(ball, 0.5f);
  Body(ball);
  auto* first = zone->AddComponent<ZoneListener>();
  Steps(5);
  EXPECT_EQ(first->Count("TriggerEnter"), 1);
  engine::DestroyImmediate(first);
  Steps(5);  // nobody hears the pair now: its contacts are dropped
  auto* log = zone->AddComponent<ZoneListener>();
  Steps(10);
  // The ball never moved, so the overlap itself never ended. The new listener still gets one
  // Enter, and the dropped pair must not reach it as an Exit.
  EXPECT_EQ(log->Count("TriggerEnter"), 1);
  EXPECT_EQ(log->Count("TriggerExit"), 0);
}

TEST_F(PhysicsTest, ABodyWhoseListeningColliderIsSwitchedOffReportsAfreshToANewListener) {
  engine::RegisterComponent<ZoneListener>("ZoneListener");
  engine::Physics::SetGravity({});
  GameObject* zone = Make("Zone", {0, 0, 0});
  Box(zone, {4, 4, 4})->SetIsTrigger(true);
  GameObject* ball = Make("Ball", {0, 0, 0});
  Sphere(ball, 0.5f);
  Body(ball);
  // The probe has no body of its own, so its sphere belongs to the ball's body, and its listener
  // is at first the only one on either side.
  GameObject* probe = Make("Probe", {0, 0, 0.5f}, &ball->transform());
  engine::SphereCollider* probeSphere = Sphere(probe, 0.2f);
  probe->AddComponent<ZoneListener>();
  Steps(5);
  probeSphere->SetEnabled(false);
  Steps(5);  // nobody on the ball hears the zone now
  auto* log = ball->AddComponent<ZoneListener>();
  Steps(5);
  // Stops here on an empty record, since front() on an empty vector is undefined. A first call of
  // Stay would mean the old, unheard contact had been carried over.
  ASSERT_FALSE(log->calls.empty());
  EXPECT_EQ(log->calls.front(), "TriggerEnter");
}

}  // namespace
}  // namespace physicstest
