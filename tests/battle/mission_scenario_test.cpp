// The battle's flow: registration into the team lists, kill points and the
// mission's end, pause and reset.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "battle/message_motion_cs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/case_name.h"
#include "vehicle/damage_control_cs.h"
#include "vehicle/wheel_control_cs.h"

namespace battletest {
namespace {

using Veltro::GameState;

// Records each change of game state during a test, so that a test can check how often the state
// changed as well as where it ended.
class Mission : public BattleScene {
 protected:
  void SetUp() override {
    BattleScene::SetUp();
    token_ = battle::Game_Controller_CS::GameStateChanged.Add(
        [this](GameState now, GameState was) { changes_.push_back({now, was}); });
  }
  void TearDown() override {
    // GameStateChanged is static and the listener captures this fixture, so it has to be removed
    // here. Left in place, it would be called on a destroyed fixture by a later test.
    battle::Game_Controller_CS::GameStateChanged.Remove(token_);
    BattleScene::TearDown();
  }
  // The label and its Message_Motion_CS share one object, and the controller gets the label
  // through the configuring callback, so its messages can be read back from largeText.
  battle::Game_Controller_CS* ControllerWithText() {
    engine::GameObject* text = engine::GameObject::Create("Large_Text");
    text->AddComponent<engine::RectTransform>();
    auto* label = text->AddComponent<engine::Text>();
    text->AddComponent<battle::Message_Motion_CS>();
    return Controller([label](battle::Game_Controller_CS& c) { c.largeText = label; });
  }
  // Each pair holds the new state first and the old one second.
  std::vector<std::pair<GameState, GameState>> changes_;
  engine::EventToken token_;
};

// Relationship 0 goes to friendList, 1 to enemyList and 2 to neither. The two enemies come from
// different templates with other tanks created between them, so the check on their order depends
// on creation alone.
TEST_F(Mission, RegistrationFollowsTheRelationshipInFirstFrameOrder) {
  FlatGround();
  auto* controller = Controller();
  engine::GameObject* enemyA = Tank("Tank_A", {0, 1.3f, 20}, 0, false, 1);
  Tank("Tank_A", {10, 1.3f, 0}, 0, true, 0);
  engine::GameObject* neutral = Tank("Tank_A", {20, 1.3f, 0}, 0, false, 2);
  engine::GameObject* enemyB = Tank("Simple_Tank", {-10, 1.3f, 20}, 0, false, 1);
  // The lists are read after one frame because the tanks register during it.
  Frames(1);
  ASSERT_EQ(controller->enemyList.size(), 2u);
  EXPECT_EQ(controller->enemyList[0]->bodyTransform.get(), &Hull(enemyA)->transform());
  EXPECT_EQ(controller->enemyList[1]->bodyTransform.get(), &Hull(enemyB)->transform());
  EXPECT_EQ(controller->friendList.size(), 1u);
  // A tank of no team still gets its record, and its loss changes no count.
  auto* id = neutral->GetComponent<battle::ID_Control_CS>();
  ASSERT_TRUE(id->storedTankProp);
  EXPECT_EQ(id->storedTankProp->aiUpperOffset, Damage(neutral)->aiUpperOffset);
  Damage(neutral)->Start_Destroying();
  Frames(1);
  EXPECT_TRUE(neutral->CompareTag("Finish"));
  EXPECT_EQ(controller->friendKilledCount + controller->enemyKilledCount, 0);
}

// The mission ends at the third enemy loss. The fourth tank is there to be destroyed afterwards
// and show that a finished mission no longer counts.
TEST_F(Mission, ThreeEnemiesDestroyedEndTheMissionOnce) {
  FlatGround();
  auto* controller = ControllerWithText();
  Tank("Tank_A", {0, 1.3f, 0}, 0, true, 0);
  std::vector<engine::GameObject*> enemies;
  // The x positions are -15, -5, 5 and 15, which keeps the hulls 10 apart.
  for (int i = 0; i < 4; ++i) enemies.push_back(Tank("Tank_A", {float(i) * 10 - 15, 1.3f, 30}, 180, false, 1));
  Seconds(1);
  Damage(enemies[0])->Start_Destroying();
  Frames(1);
  EXPECT_EQ(controller->largeText->text, "Got 1 pt");
  EXPECT_EQ(controller->enemyList.size(), 3u);
  // Both losses fall before the next frame and take the count from 1 to 3, so the closing message
  // must win over a points message.
  Damage(enemies[1])->Start_Destroying();
  Damage(enemies[2])->Start_Destroying();
  Frames(1);
  EXPECT_TRUE(controller->isFinished);
  EXPECT_EQ(controller->largeText->text, "Mission Clear");
  EXPECT_TRUE(engine::Log::Contains("Victory"));
  // A later loss changes nothing.
  Damage(enemies[3])->Start_Destroying();
  Frames(1);
  EXPECT_EQ(controller->enemyKilledCount, 3);
  ASSERT_EQ(changes_.size(), 1u);
  // The state goes straight from Prepare to GameOver, and the single entry shows that the end is
  // announced once, even with a fourth loss.
  EXPECT_EQ(changes_[0], std::make_pair(GameState::GameOver, GameState::Prepare));
}

// Losses are weighed by killCount, not by the number of tanks. The first loss brings 2 points and
// leaves the mission running, the second makes 4 and fails it.
TEST_F(Mission, LosingTwoPointTanksReportsThenFails) {
  FlatGround();
  auto* controller = ControllerWithText();
  engine::GameObject* a = Tank("Tank_A", {0, 1.3f, 0}, 0, true, 0);
  engine::GameObject* b = Tank("Tank_A", {10, 1.3f, 0}, 0, false, 0);
  a->GetComponent<battle::ID_Control_CS>()->killCount = 2;
  b->GetComponent<battle::ID_Control_CS>()->killCount = 2;
  Frames(1);
  Damage(a)->Start_Destroying();
  Frames(1);
  EXPECT_EQ(controller->largeText->text, "Lost 2 pt");
  Damage(b)->Start_Destroying();
  Frames(1);
  EXPECT_EQ(controller->largeText->text, "Mission Failed");
  EXPECT_TRUE(engine::Log::Contains("Defeat"));
  EXPECT_EQ(changes_.size(), 1u);
}

// A pause has to stop game time, disable the drive and show the canvas, and a second tap has to
// undo all three.
TEST_F(Mission, PauseStopsEverythingAndResumes) {
  FlatGround();
  auto* canvas = engine::GameObject::Create("Pause_Canvas")->AddComponent<engine::Canvas>();
  auto* controller = Controller([canvas](battle::Game_Controller_CS& c) { c.pauseCanvas = canvas; });
  // The canvas starts enabled or not as its component decides; the controller's set-up must leave
  // it hidden.
  EXPECT_FALSE(canvas->enabled());
  engine::GameObject* tank = Tank("Tank_A", {0, 1.3f, 0}, 0, true, 0);
  Seconds(1);
  // The tank gets a drive order and two seconds to pick up speed, since a tank at rest would pass
  // the standstill check without any pause.
  Tap("Up");
  Seconds(2);
  Tap("Pause");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(controller->pauseCanvas->enabled());
  EXPECT_FALSE(Drive(tank)->enabled());
  // Position and time are taken once the pause is in force, so the exact comparisons below allow
  // no drift at all.
  const engine::Vector3 at = Hull(tank)->position();
  const double time = engine::Time::timeAsDouble();
  Seconds(2);
  EXPECT_EQ(Hull(tank)->position(), at);
  EXPECT_EQ(engine::Time::timeAsDouble(), time);
  Tap("Pause");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(controller->pauseCanvas->enabled());
  EXPECT_TRUE(Drive(tank)->enabled());
  Seconds(1);
  // No new order is given after the pause, so covering more than 2 units shows that the drive
  // carried on with the earlier one.
  EXPECT_GT(engine::Vector3::Distance(Hull(tank)->position(), at), 2);
}

// The scene is a callback that builds the ground and the controller, so each load makes a new
// controller. A reset that only cleared the old one would fail the comparison of before and after.
TEST_F(Mission, ResetReloadsTheSceneWithTimeScaleOne) {
  engine_->RegisterScene("arena", [this] {
    FlatGround();
    Controller();
  });
  // The result converts to false when the load succeeds.
  ASSERT_FALSE(engine_->LoadSceneNow("arena"));
  engine::Ref<battle::Game_Controller_CS> before = engine::FindObjectOfType<battle::Game_Controller_CS>();
  Frames(1);
  Tap("Pause");
  ASSERT_EQ(engine::Time::timeScale(), 0);
  // The reset is asked for while the time scale is 0, so its input must be handled without game
  // time advancing.
  Hold("Reset");
  Frames(2);
  Release("Reset");
  Frames(1);
  auto* after = engine::FindObjectOfType<battle::Game_Controller_CS>();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(before.get(), after);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(after->isPaused);
}

// Controller() is left out here, and the tank has to report that in the log during its first
// frame.
TEST_F(Mission, ATankWithoutControllerSaysSo) {
  FlatGround();
  Tank("Tank_A", {0, 1.3f, 0}, 0, true, 0);
  Frames(1);
  EXPECT_TRUE(engine::Log::Contains("There is no 'Game_Controller' in the scene."));
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

struct ScreenCase {
  const char* what;
  int width, height, cappedWidth, cappedHeight;
  friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.what; }
};

// The screen size is static state that outlasts a test, so TearDown puts 1280 by 720 back for the
// tests that follow.
class ControllerSetUp : public BattleScene, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void TearDown() override {
    engine::Screen::SetSize(1280, 720);
    BattleScene::TearDown();
  }
};

TEST_P(ControllerSetUp, CapsTheScreenAndSetsTheTankLayers) {
  const ScreenCase& c = GetParam();
  // The size must be set before the controller exists, because the capping happens in its set-up:
  // 1920 by 1080 comes down to 1280 by 720, while 1000 by 600 stays.
  engine::Screen::SetSize(c.width, c.height);
  auto* controller = Controller();
  EXPECT_EQ(engine::Screen::width(), c.cappedWidth);
  EXPECT_EQ(engine::Screen::height(), c.cappedHeight);
  EXPECT_TRUE(controller->gameObject().CompareTag("GameController"));
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), controller->fixedTimestep);
  using engine::Physics;
  // True means that the pair of layers does not collide. Layer 9 meets layer 0 but neither itself
  // nor 11, layer 11 meets itself, and layer 10 ignores both 0 and 11.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 0));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 9));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 11));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(11, 11));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 0));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 11));
}

INSTANTIATE_TEST_SUITE_P(Mission, ControllerSetUp,
                         ::testing::Values(ScreenCase{"large screen capped", 1920, 1080, 1280, 720},
                                           ScreenCase{"small screen kept", 1000, 600, 1000, 600}),
                         testsupport::ByWhat());

}  // namespace
}  // namespace battletest
