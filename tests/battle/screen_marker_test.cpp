// Position markers: where a tank's marker goes on the screen, its colour, and
// that the player's own tank never shows one.
#include <memory>

#include "battle/ai_control_cs.h"
#include "battle/id_control_cs.h"
#include "battle/pos_marker_control_cs.h"
#include "battle/screen_registration.h"
#include "platform/core/application.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "tests/support/battle_fixture.h"

namespace {

using battle::MarkerPlacement;
using battle::PlaceMarker;
using Turn = MarkerPlacement::Turn;

// Tests marker placement at two levels: PlaceMarker as a plain function over a table of projected
// points, then the marker component in a scene with a camera, a scaled canvas and a tank. In the
// scene the tank's identity holds the marker object, and after a few frames the marker has its
// idScript and shows position, colour and visibility. Both levels use a 1920 x 1080 screen with a
// 1280 x 720 reference, so they share the same scale of 1.5.
TEST(MarkerPlacement, FollowsTheScreenAndItsEdges) {
  const engine::Vector2 screen{1920, 1080}, reference{1280, 720};
  struct Case {
    const char* what;
    engine::Vector3 projected;
    float distance;
    engine::Vector3 position;
    Turn turn;
  } cases[] = {
      {"on screen: 600 px below the top", {500, 300, 20}, 20, {500, 480, 100}, Turn::Straight},
      {"left, 128 away: 55 % up, 48 px in", {-10, 300, 20}, 128, {48, 594, 100}, Turn::Left},
      {"right, far: 90 % up", {2000, 300, 20}, 1000, {1872, 972, 100}, Turn::Right},
      {"near: 20 % up", {-10, 300, 20}, 0, {48, 216, 100}, Turn::Left},
      {"behind, slightly right: mirrored into the left half", {900, 300, -5}, 128, {1872, 594, -100}, Turn::Right},
      {"behind, left", {1500, 300, -5}, 128, {48, 594, -100}, Turn::Left},
  };
  for (const Case& c : cases) {
    // The scale is 1920 / 1280 = 1.5, so 400 becomes 600 px from the top (1080 - 600 = 480) and 32
    // becomes a 48 px margin (1920 - 48 = 1872). At the edges, distances 0, 128 and 1000 give 20,
    // 55 and 90 % of 1080: 216, 594 and 972. A negative projected z mirrors the side, so x = 900,
    // left of the centre at 960, ends up on the right.
    const MarkerPlacement p = PlaceMarker(c.projected, c.distance, screen, reference, 400, 32);
    EXPECT_NEAR(p.position.x, c.position.x, 1e-3) << c.what;
    EXPECT_NEAR(p.position.y, c.position.y, 1e-3) << c.what;
    EXPECT_EQ(p.position.z, c.position.z) << c.what;
    EXPECT_EQ(p.turn, c.turn) << c.what;
  }
}

class Markers : public battletest::BattleScene {
 protected:
  void SetUp() override {
    BattleScene::SetUp();
    battle::RegisterScreenComponents();
    engine::Screen::SetSize(1920, 1080);
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas_Images");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>()->referenceResolution = {1280, 720};
    engine::GameObject* m = engine::GameObject::Create("Marker", &canvasObject->transform());
    image = m->AddComponent<engine::Image>();
    marker = m->AddComponent<battle::PosMarker_Control_CS>();
  }
  void TearDown() override {
    // The screen size is static and would otherwise stay at 1920 x 1080 for later tests.
    engine::Screen::SetSize(1280, 720);
    BattleScene::TearDown();
  }

  // A tank whose identity made this marker, its body 50 ahead of the camera.
  battle::ID_Control_CS* Tank(bool isPlayer, int relationship) {
    engine::GameObject* root = engine::GameObject::Create("Tank");
    body = engine::GameObject::Create("MainBody", &root->transform());
    body->transform().SetPosition({0, 0, 50});
    auto* id = root->AddComponent<battle::ID_Control_CS>();
    id->isPlayer = isPlayer;
    id->relationship = relationship;
    id->storedTankProp = std::make_shared<battle::TankProp>();
    id->storedTankProp->bodyTransform = &body->transform();
    // The test supplies the marker that the identity refers to; no frame runs before these fields
    // are filled in.
    id->markerObject = &marker->gameObject();
    return id;
  }

  engine::Image* image = nullptr;
  battle::PosMarker_Control_CS* marker = nullptr;
  engine::GameObject* body = nullptr;
};

TEST_F(Markers, EnemyMarkerIsRedAboveTheTank) {
  battle::ID_Control_CS* id = Tank(false, 1);
  Frames(2);
  EXPECT_EQ(marker->idScript.get(), id);
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->color, (engine::Color{1, 0, 0, 1}));
  const engine::Vector3 at = marker->transform().position();
  // A body straight ahead projects to the middle, 1920 / 2 = 960, and the height is the 480 from
  // the placement table.
  EXPECT_NEAR(at.x, 960, 1e-2);
  EXPECT_NEAR(at.y, 480, 1e-2);
  EXPECT_EQ(at.z, 100);
}

TEST_F(Markers, PatrollingAiIsFaintAndChasingAiSolid) {
  Tank(false, 0);
  engine::GameObject* brainObject = engine::GameObject::Create("Brain");
  brainObject->SetActive(false);  // only its state is read here
  auto* brain = brainObject->AddComponent<battle::AI_Control_CS>();
  Frames(1);
  // This tank has no AI of its own, so the link is set by hand, after the first frame has done the
  // marker's set-up.
  marker->aiScript = brain;
  brain->actionType = 0;
  Frames(1);
  // Relationship 0 gives blue where 1 gives red; action type 0 lowers the alpha to 0.3 and type 1
  // restores it to 1.
  EXPECT_EQ(image->color, (engine::Color{0, 0, 1, 0.3f}));
  brain->actionType = 1;
  Frames(1);
  EXPECT_EQ(image->color, (engine::Color{0, 0, 1, 1}));
}

TEST_F(Markers, PlayerTankShowsNone) {
  Tank(true, 0);
  Frames(2);
  EXPECT_FALSE(image->enabled());
}

TEST_F(Markers, MarkerGoesWithItsTank) {
  Tank(false, 1);
  Frames(2);
  // Just the body is destroyed while the tank's root stays, and that must be enough to remove the
  // marker object, not merely hide its image.
  engine::Destroy(body);
  Frames(2);
  EXPECT_EQ(engine::GameObject::Find("Marker"), nullptr);
}

}  // namespace
