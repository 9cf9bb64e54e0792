#include <cmath>

#include "platform/math/mathf.h"
#include "platform/physics/world_impl.h"
#include "tests/platform/physics/physics_fixture.h"

namespace physicstest {
namespace {

TEST_F(PhysicsTest, HingeMotorSpinsAWheelAboutItsLocalY) {
  engine::Physics::SetGravity({});
  // The wheel is tilted so that its local Y (its axle) points along world X.
  GameObject* wheel = Make("Wheel", {0, 1, 0});
  wheel->transform().SetRotation(Quaternion::Euler(0, 0, 90));
  Sphere(wheel, 0.5f);
  engine::Rigidbody* body = Body(wheel, 10);
  body->SetMaxAngularVelocity(100);
  auto* hinge = wheel->AddComponent<engine::HingeJoint>();
  hinge->axis = {0, 1, 0};
  hinge->useMotor = true;
  hinge->motor = {180, 1000, false};
  Steps(1);
  EXPECT_GT(hinge->angle(), 0) << "angle and velocity share one sense";
  Steps(49);
  EXPECT_NEAR(hinge->velocity(), 180, 2);
  const Vector3 axle = wheel->transform().up();
  EXPECT_NEAR(std::fabs(axle.x), 1, 1e-3f);
  EXPECT_NEAR(std::fabs(Vector3::Dot(body->angularVelocity(), axle)), engine::Mathf::PI, 0.05f);
  EXPECT_NEAR(wheel->transform().position().y, 1, 1e-3f) << "the anchor holds";
}

// A plain axle and a 6-DOF hinge (a motor with no force) read the same turn;
// the axle takes a motor later and then drives with it.
TEST_F(PhysicsTest, FreeHingeReadsLikeTheDrivenKindAndCanTakeAMotor) {
  engine::Physics::SetGravity({});
  engine::HingeJoint* hinges[2];
  engine::Rigidbody* bodies[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* wheel = Make("Wheel", {i * 3.0f, 1, 0});
    wheel->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    Sphere(wheel, 0.5f);
    bodies[i] = Body(wheel, 10);
    bodies[i]->SetMaxAngularVelocity(100);
    hinges[i] = wheel->AddComponent<engine::HingeJoint>();
    hinges[i]->axis = {0, 1, 0};
    hinges[i]->useMotor = i == 1;
    hinges[i]->motor = {0, 0, false};
  }
  for (int step = 0; step < 10; ++step) {
    for (auto* b : bodies) b->AddRelativeTorque({0, 20, 0}, engine::ForceMode::Force);
    Steps(1);
  }
  EXPECT_GT(hinges[0]->angle(), 1);
  EXPECT_NEAR(hinges[0]->angle(), hinges[1]->angle(), 0.05f);
  EXPECT_NEAR(hinges[0]->velocity(), hinges[1]->velocity(), 0.5f);
  hinges[0]->useMotor = true;
  hinges[0]->motor = {-90, 1000, false};
  Steps(50);
  EXPECT_NEAR(hinges[0]->velocity(), -90, 2);
  EXPECT_NEAR(bodies[0]->transform().position().y, 1, 1e-3f) << "the remade axle holds";
}

// A suspension arm hinged on a kinematic hull, about X, with no gravity.
class ArmTest : public PhysicsTest {
 protected:
  engine::HingeJoint* MakeArm() {
    engine::Physics::SetGravity({});
    GameObject* hull = Make("Hull", {0, 0, 0});
    Box(hull, {2, 1, 4});
    engine::Rigidbody* hullBody = Body(hull, 1000);
    hullBody->SetIsKinematic(true);
    GameObject* arm = Make("Arm", {1.5f, 0, 0});
    Box(arm, {0.2f, 0.2f, 1});
    Body(arm, 100);
    auto* hinge = arm->AddComponent<engine::HingeJoint>();
    hinge->connectedBody = hullBody;
    hinge->anchor = {0, 0, 0.5f};
    hinge->axis = {1, 0, 0};
    return hinge;
  }
};

TEST_F(ArmTest, SprungHingeReturnsToItsTarget) {
  engine::HingeJoint* hinge = MakeArm();
  GameObject* arm = &hinge->gameObject();
  hinge->useSpring = true;
  hinge->spring = {15000, 500, -30};
  hinge->useLimits = true;
  hinge->limits = {-40, 10};
  Steps(200);
  EXPECT_NEAR(hinge->angle(), -30, 1);
  EXPECT_NEAR(hinge->velocity(), 0, 1);
  // Kicked the other way it swings back and settles again.
  arm->GetComponent<engine::Rigidbody>()->SetAngularVelocity({20, 0, 0});
  Steps(200);
  EXPECT_NEAR(hinge->angle(), -30, 1);
  EXPECT_EQ(world_->jointCount(), 1u);
}

// Settings changed on a live hinge reach it, each time, and so does a return
// to settings it had before.
TEST_F(ArmTest, ChangedSpringLimitsAndMotorReachALiveHinge) {
  engine::HingeJoint* hinge = MakeArm();
  hinge->GetComponent<engine::Rigidbody>()->SetMaxAngularVelocity(100);
  hinge->useLimits = true;
  const struct Setting {
    bool spring;
    float target, min, max;
    bool motor;
    float speed;
    float angle;  // where it settles (spring), or the speed it turns at (motor)
  } settings[] = {
      {true, -30, -40, 10, false, 0, -30},     {true, 0, -40, 10, false, 0, 0},
      {true, -30, -5, 10, false, 0, -5},       {true, -20, -40, 10, false, 0, -20},
      {false, 0, -180, 180, true, 60, 60},     {false, 0, -180, 180, true, -30, -30},
      {true, -30, -40, 10, false, 0, -30},  // the first settings again
  };
  for (const Setting& s : settings) {
    SCOPED_TRACE("spring " + std::to_string(s.target) + ", limits " + std::to_string(s.min) + " " +
                 std::to_string(s.max) + ", motor " + std::to_string(s.speed));
    hinge->useSpring = s.spring;
    hinge->spring = {15000, 500, s.target};
    hinge->limits = {s.min, s.max};
    hinge->useMotor = s.motor;
    hinge->motor = {s.speed, 1e5f, false};
    Steps(s.motor ? 20 : 200);
    if (s.motor) {
      EXPECT_NEAR(hinge->velocity(), s.angle, 2);
    } else {
      EXPECT_NEAR(hinge->angle(), s.angle, 3) << "(a limit gives a little under the strong spring)";
    }
  }
}

// One weld has its break force from the start, the other is given it only
// after it has held for a while.
TEST_F(PhysicsTest, JointBreaksAndRemovesItselfPastItsBreakForce) {
  GameObject* weights[2];
  for (int i = 0; i < 2; ++i) {
    weights[i] = Make("Weight", {i * 3.0f, 2, 0});
    Box(weights[i], {1, 1, 1});
    Body(weights[i], 10);
    weights[i]->AddComponent<engine::FixedJoint>()->breakForce = i == 0 ? 1000 : engine::Mathf::Infinity;
  }
  Steps(10);
  weights[1]->GetComponent<engine::FixedJoint>()->breakForce = 1000;
  Steps(10);
  for (GameObject* weight : weights) {
    SCOPED_TRACE(weight->transform().position().x);
    EXPECT_NEAR(weight->transform().position().y, 2, 1e-2f) << "10 kg hangs on a 1000 N joint";
    weight->GetComponent<engine::Rigidbody>()->AddForce({0, -1e6f, 0});
  }
  Steps(2);
  for (GameObject* weight : weights) EXPECT_EQ(weight->GetComponent<engine::FixedJoint>(), nullptr);
  Steps(20);
  for (GameObject* weight : weights) EXPECT_LT(weight->transform().position().y, 1.5f);
}

// A joint solves with the larger count of its two bodies and the default, as
// they are when it steps, however long it has been made.
TEST_F(PhysicsTest, SolverIterationsReachJointsAlreadyMade) {
  GameObject* hub = Make("Hub", {0, 2, 0});
  Box(hub, {1, 1, 1});
  engine::Rigidbody* hubBody = Body(hub, 10);
  GameObject* wheel = Make("Wheel", {1, 2, 0});
  Sphere(wheel, 0.5f);
  engine::Rigidbody* wheelBody = Body(wheel, 1);
  auto* axle = wheel->AddComponent<engine::HingeJoint>();
  axle->connectedBody = hubBody;
  const auto given = [&] { return axle->state()->constraint->getOverrideNumSolverIterations(); };
  Steps(1);
  ASSERT_EQ(given(), 6);
  struct Case {
    const char* what;
    void (*change)(engine::Rigidbody& hub, engine::Rigidbody& wheel);
    int iterations;
  };
  const Case cases[] = {
      {"the joint's own body", [](engine::Rigidbody&, engine::Rigidbody& w) { w.SetSolverIterations(12); }, 12},
      {"the connected body", [](engine::Rigidbody& h, engine::Rigidbody&) { h.SetSolverIterations(15); }, 15},
      {"the default", [](engine::Rigidbody&, engine::Rigidbody&) { engine::Physics::defaultSolverIterations = 20; }, 20},
      {"both bodies lowered", [](engine::Rigidbody& h, engine::Rigidbody& w) {
         h.SetSolverIterations(2);
         w.SetSolverIterations(3);
         engine::Physics::defaultSolverIterations = 1;
       }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(*hubBody, *wheelBody);
    Steps(1);
    EXPECT_EQ(given(), c.iterations);
  }
}

// A hinge is made again when either of its bodies is rebuilt, and goes idle
// when its connected body is removed; pushed, the wheel then drags the hub
// along, or leaves it behind.
TEST_F(PhysicsTest, AJointHoldsThroughItsBodiesRebuildsAndIdlesWhenTheConnectedBodyGoes) {
  engine::Physics::SetGravity({});
  struct Case {
    const char* what;
    void (*change)(engine::Rigidbody& hub, engine::Rigidbody& wheel);
    bool holds;
  };
  const Case cases[] = {
      {"the wheel's body rebuilt", [](engine::Rigidbody&, engine::Rigidbody& w) { w.SetMass(2); }, true},
      {"the hub's body rebuilt", [](engine::Rigidbody& h, engine::Rigidbody&) { h.SetMass(20); }, true},
      {"the hub's body removed", [](engine::Rigidbody& h, engine::Rigidbody&) { engine::DestroyImmediate(&h); }, false},
  };
  struct Rig {
    GameObject *hub, *wheel;
    engine::Rigidbody *hubBody, *wheelBody;
  };
  std::vector<Rig> rigs;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Rig r;
    r.hub = Make("Hub", {i * 5.0f, 0, 0});
    Box(r.hub, {1, 1, 1});
    r.hubBody = Body(r.hub, 10);
    r.wheel = Make("Wheel", {i * 5.0f + 1.5f, 0, 0});
    Sphere(r.wheel, 0.5f);
    r.wheelBody = Body(r.wheel, 1);
    r.wheel->AddComponent<engine::HingeJoint>()->connectedBody = r.hubBody;
    rigs.push_back(r);
  }
  Steps(2);
  for (std::size_t i = 0; i < std::size(cases); ++i) cases[i].change(*rigs[i].hubBody, *rigs[i].wheelBody);
  Steps(2);
  for (const Rig& r : rigs) r.wheelBody->SetVelocity({0, 3, 0});
  Steps(20);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const Rig& r = rigs[i];
    EXPECT_GT(r.wheel->transform().position().y, 0.2f);
    if (cases[i].holds) {
      EXPECT_NEAR(Vector3::Distance(r.hub->transform().position(), r.wheel->transform().position()), 1.5f, 0.05f);
    } else {
      EXPECT_NEAR(r.hub->transform().position().y, 0, 1e-4f) << "the hub stays where it was";
    }
  }
}

}  // namespace
}  // namespace physicstest
