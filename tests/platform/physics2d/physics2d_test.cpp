/*
 * Runs the 2D physics through a real engine and checks resting, bouncing, layer masks, contact
 * calls, forces and outlines that cannot be built. The fixture makes the engine and its world anew
 * for each test, and the helpers place balls and a concave ground. Time moves on only through
 * Seconds, so whatever a test reads without calling it must hold at once, as with the casts and
 * the impulse.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/collision2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/physics2d_world.h"
#include "platform/physics2d/rigidbody2d.h"

namespace {

using engine::GameObject;
using engine::Physics2D;
using engine::Vector2;

// Writes each call with the other object's name, so one list shows both the order and the number
// of calls. Stays and trigger exits are not recorded and cannot disturb an expected sequence.
struct Contacts : engine::Component {
  std::vector<std::string> log;
  void OnCollisionEnter2D(const engine::Collision2D& c) override { log.push_back("enter " + c.gameObject()->name()); }
  void OnCollisionExit2D(const engine::Collision2D& c) override { log.push_back("exit " + c.gameObject()->name()); }
  void OnTriggerEnter2D(engine::Collider2D& other) override { log.push_back("trigger " + other.gameObject().name()); }
};

class Physics2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine_ = std::make_unique<engine::Engine>();
    engine_->AddSystem(std::make_unique<engine::Physics2DWorld>());
  }
  void TearDown() override { engine_.reset(); }
  // Runs frames of 0.02 s. Adding 0.5 before the cut to int rounds to the nearest count, so a
  // quotient just under 5 for 0.1 s still gives 5 frames, and 0.02 s gives one.
  void Seconds(float s) {
    for (int i = 0; i < int(s / 0.02f + 0.5f); ++i) engine_->Frame(0.02);
  }
  engine::Rigidbody2D* Ball(Vector2 at, float radius = 0.5f) {
    auto* o = GameObject::Create("Ball");
    o->transform().SetPosition({at.x, at.y, 5});
    o->AddComponent<engine::CircleCollider2D>()->radius = radius;
    return o->AddComponent<engine::Rigidbody2D>();
  }
  // A valley: flat rims, a cup in the middle, a body reaching down.
  engine::PolygonCollider2D* Ground() {
    auto* o = GameObject::Create("Ground");
    auto* p = o->AddComponent<engine::PolygonCollider2D>();
    p->SetPath({{-10, 0}, {-2, 0}, {-1, -1}, {0, -1.2f}, {1, -1}, {2, 0}, {10, 0}, {10, -5}, {-10, -5}});
    return p;
  }
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(Physics2DTest, BallRollsIntoAConcaveCupAndRests) {
  Ground();
  auto* ball = Ball({-1.5f, 2}, 0.3f);
  // A rolling circle keeps rolling in Box2D; the scene's drag is what lets a golf ball settle.
  ball->drag = 0.5f;
  ball->angularDrag = 2;
  // The ball drops onto the left slope and should settle at the cup's lowest point, x = 0, with
  // its centre about one radius above -1.2, near -0.9.
  Seconds(8);
  const engine::Vector3 p = ball->transform().position();
  EXPECT_NEAR(p.x, 0, 0.5f);
  EXPECT_LT(p.y, -0.5f);  // inside the cup, below the rims
  EXPECT_EQ(p.z, 5) << "the depth the game gave is kept";
  EXPECT_LT(ball->velocity().magnitude(), 0.05f);
}

TEST_F(Physics2DTest, SharedMaterialChangeReachesEveryCollider) {
  auto mat = std::make_shared<engine::PhysicsMaterial2D>("Bouncy", 0.4f, 0);
  auto* floor = GameObject::Create("Floor");
  floor->AddComponent<engine::BoxCollider2D>()->size = {40, 1};
  auto* a = Ball({-5, 3});
  auto* b = Ball({5, 3});
  for (auto* rb : {a, b}) rb->GetComponent<engine::CircleCollider2D>()->sharedMaterial = mat;
  Seconds(0.1f);
  // The balls have been simulated for 0.1 s with the old value but are still in the air. Changing
  // the shared object must reach both colliders without assigning it again.
  mat->bounciness = 0.9f;
  Seconds(2);
  // Both balls bounce on the floor instead of coming to rest on it.
  for (auto* rb : {a, b}) {
    // The floor's top is at 0.5, so a ball lying on it has its centre at 1. Rising above 1.5
    // within the 50 frames watched means it still bounces. The second ball is watched a second
    // later than the first.
    float highest = 0;
    for (int i = 0; i < 50; ++i) {
      Seconds(0.02f);
      highest = std::max(highest, rb->position().y);
    }
    EXPECT_GT(highest, 1.5f);
    EXPECT_FLOAT_EQ(rb->GetComponent<engine::CircleCollider2D>()->bounciness(), 0.9f);
  }
}

TEST_F(Physics2DTest, OverlapsAndCastsHonourLayerMasks) {
  engine::LayerMask::SetLayerName(8, "Player");
  const int player = engine::LayerMask::GetMask({"Player"});
  Ground();
  auto* ball = Ball({0, 5});
  ball->gameObject().SetLayer(8);
  ball->bodyType = engine::RigidbodyType2D::Kinematic;

  struct Case {
    const char* what;
    Vector2 a, b;
    int mask;
    const char* hit;  // null for none
  };
  for (const Case& c : {Case{"ball on its layer", {-3, 5}, {3, 5}, player, "Ball"},
                        Case{"ground not on it", {-3, -0.5f}, {-2.5f, -3}, player, nullptr},
                        Case{"ground by all layers", {-3, 1}, {-3, -3}, -1, "Ground"},
                        Case{"start inside the ball", {0, 5}, {3, 5}, player, "Ball"}}) {
    // No frame has run since the ground and the ball were made, so the query itself must take in
    // new colliders, the ball's layer and its body type.
    const engine::RaycastHit2D hit = Physics2D::Linecast(c.a, c.b, c.mask);
    EXPECT_EQ(bool(hit), c.hit != nullptr) << c.what;
    if (hit && c.hit) {
      EXPECT_EQ(hit.collider->gameObject().name(), c.hit) << c.what;
    }
  }
  const auto down = Physics2D::Raycast({-3, 1}, {0, -1});
  ASSERT_TRUE(down);
  EXPECT_NEAR(down.distance, 1, 1e-3f);
  EXPECT_NEAR(down.normal.y, 1, 1e-3f);
  EXPECT_EQ(Physics2D::OverlapCircle({0.4f, 5}, 0.2f, player), ball->GetComponent<engine::Collider2D>());
  EXPECT_EQ(Physics2D::OverlapCircle({0.4f, 5}, 0.2f, ~player), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({-5, 0.1f}, 0.2f)->gameObject().name(), "Ground");
  // The circle reaches up to 5.4, past the ball's underside at 4.5, and down into the ground. The
  // count of 2 holds only if the ground, which may consist of several fixtures, is listed once.
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0.4f}, 5).size(), 2u);
}

TEST_F(Physics2DTest, CollisionEnterFiresOnceAndMovedStaticsFollow) {
  auto* floor = GameObject::Create("Floor");
  floor->AddComponent<engine::BoxCollider2D>()->size = {20, 1};
  auto* ball = Ball({0, 2});
  auto* seen = ball->gameObject().AddComponent<Contacts>();
  auto* zone = GameObject::Create("Zone");
  zone->transform().SetPosition({0, 1.5f, 0});
  auto* trigger = zone->AddComponent<engine::BoxCollider2D>();
  trigger->isTrigger = true;
  // The ball lies on the floor for a good part of these two seconds, so a call repeated per step
  // would show up as further entries.
  Seconds(2);
  EXPECT_EQ(seen->log, (std::vector<std::string>{"trigger Zone", "enter Floor"}));
  // The floor moved by game code drops the ball, which falls onto nothing.
  floor->transform().SetPosition({100, 0, 0});
  Seconds(0.5f);
  EXPECT_EQ(seen->log.back(), "exit Floor");
  EXPECT_LT(ball->position().y, 0);
}

TEST_F(Physics2DTest, ForcesActOverOneStepAndImpulsesAtOnce) {
  engine_->GetSystem<engine::Physics2DWorld>()->SetGravity({0, 0});
  auto* ball = Ball({0, 0});
  ball->mass = 2;
  // The new mass is given a frame before the force comes. Then 100 / 2 * 0.02 = 1 is the speed one
  // step should add.
  Seconds(0.02f);
  ball->AddForce({100, 0});
  Seconds(0.02f);
  EXPECT_NEAR(ball->velocity().x, 100 / 2.f * 0.02f, 1e-3f);
  // Five more frames: a force that stayed on would bring the speed to 6.
  Seconds(0.1f);
  EXPECT_NEAR(ball->velocity().x, 1, 1e-3f) << "the force was used up in one step";
  // The impulse adds 4 / 2 = 2 and is read back with no frame in between.
  ball->AddForce({0, 4}, engine::ForceMode2D::Impulse);
  EXPECT_NEAR(ball->velocity().y, 2, 1e-3f);
}

TEST_F(Physics2DTest, DegenerateOutlinesAreReportedNotBuilt) {
  auto* p = Ground();
  // Two of the three points coincide, which leaves two distinct ones. No frame has run since
  // Ground set its valid outline, so this is the path the next frame finds: it must log the
  // message and leave the collider without fixtures.
  p->SetPath({{0, 0}, {0, 0}, {1, 0}});
  Seconds(0.02f);
  EXPECT_TRUE(engine::Log::Contains("needs 3 distinct points"));
  EXPECT_TRUE(p->fixtures().empty());
}

}  // namespace
