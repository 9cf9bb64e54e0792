/*
 * Plays golf through the touch input and checks the rules behind it: strokes, score, the two
 * ground pieces that take turns, the camera pan, the return to the tee and the end of the game. A
 * shot needs a loaded scene, a press on play and a WaitForShot before the drag. Changes are then
 * awaited with RunUntil, which polls a condition up to a limit. Several tests listen to static
 * events with lambdas that refer to locals, so each of those listeners is removed again by its
 * token.
 */
#include <utility>
#include <vector>

#include "golf/camera_follow.h"
#include "golf/game_manager.h"
#include "golf/ground_manager.h"
#include "golf/plane_gen.h"
#include "golf/player_controller.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/trail_renderer.h"
#include "services/score_manager.h"
#include "tests/support/golf_fixture.h"

namespace {

using golftest::GolfScene;
using Veltro::GameState;
using States = std::vector<std::pair<GameState, GameState>>;

// Records every play-state change while alive.
struct StateLog {
  // Pairs of new state and old state, in that order. Declared before the token so that the list
  // exists when the listener is added.
  States seen;
  engine::EventToken token = golf::GameManager::GameStateChanged.Add(
      [this](GameState n, GameState o) { seen.emplace_back(n, o); });
  // The listener holds this object's address, so it must be gone before the log is.
  ~StateLog() { golf::GameManager::GameStateChanged.Remove(token); }
};

TEST_F(GolfScene, ShotIntoTheFirstHoleScoresBuildsOnAndPans) {
  Load();
  PressPlay();
  ASSERT_EQ(manager().GameState(), GameState::Playing);
  StillAir();
  ASSERT_TRUE(WaitForShot());
  EXPECT_EQ(ball().hitcount, 5);

  golf::GroundPiece& first = piece(2);
  // A copy, because the piece's own ground may change once the hole is completed.
  const std::vector<engine::Vector3> before = first.vertices;
  const int s = first.startHolePoint;
  const engine::Vector3 rim = first.transform().TransformPoint(before[static_cast<std::size_t>(s)]);
  const float cameraX = follow().transform().position().x;

  ShootIntoHole(2);
  ASSERT_TRUE(RunUntil([] { return Veltro::ScoreManager::Instance()->Score() == 1; }, 6));

  // One stroke is spent and three are gained for the hole: 7.
  EXPECT_EQ(ball().hitcount, 5 - 1 + 3);
  EXPECT_EQ(engine::GameObject::FindWithTag("GroundGenerator")->GetComponent<golf::GroundManager>()->currentGround, 1);
  // The other piece starts at the completed hole's left rim, at its height ...
  golf::GroundPiece& next = piece(1);
  const engine::Vector3 start = next.transform().TransformPoint(next.vertices[0]);
  EXPECT_NEAR(start.x, rim.x, 1e-3);
  EXPECT_NEAR(start.y, rim.y, 1e-3);
  // ... and repeats, point for point, the ground that lay beyond it.
  const int H = manager().complicatedOfHole;
  // The hole takes up vertices s to s + 2H, so b = 2 pairs with the first vertex after its right
  // rim. With s = 4, H = 3 and levelComplicated = 10, b runs from 2 to 7 and is compared with the
  // old vertices 11 to 16, the last being levelComplicated + 2H.
  for (int b = 2; b <= manager().levelComplicated - s + 1; ++b) {
    SCOPED_TRACE(b);
    const engine::Vector3 copy = next.transform().TransformPoint(next.vertices[static_cast<std::size_t>(b)]);
    const engine::Vector3 original = first.transform().TransformPoint(before[static_cast<std::size_t>(b - 1 + s + 2 * H)]);
    // x is compared with a tolerance, while the heights must be carried over exactly.
    EXPECT_NEAR(copy.x, original.x, 2e-3);
    EXPECT_EQ(copy.y, original.y);
  }
  // The completed hole is drawn flat.
  const auto& drawn = first.gameObject().GetComponent<engine::MeshFilter>()->mesh->vertices();
  // Read from the mesh on display, not from the piece's vertices: the whole span of the hole must
  // lie at the height of its left rim.
  for (int i = s; i <= s + 2 * H; ++i) EXPECT_EQ(drawn[static_cast<std::size_t>(i)].y, before[static_cast<std::size_t>(s)].y);

  // While the camera pans no shot goes off.
  ASSERT_TRUE(follow().isMoving);
  // The pan must still be running at this point, or the drag below would be an ordinary stroke and
  // bring the count to 6.
  EXPECT_FALSE(ball().canHit);
  Drag({600, 450}, {500, 380});
  EXPECT_EQ(ball().hitcount, 7);

  ASSERT_TRUE(WaitForShot(10));
  EXPECT_GT(follow().transform().position().x, cameraX + 10);
  // The ball stands startPointSize / 2 from the left edge again.
  const engine::Vector3 viewport = engine::Camera::main()->WorldToViewportPoint(ballPosition());
  // Viewport x runs from 0 to 1 across the view, so the world distance is divided by the view's
  // width: a startPointSize of 4 and a width of 40 would give 0.05.
  EXPECT_NEAR(viewport.x, manager().startPointSize * 0.5f / manager().width, 0.01);
  // The same kind of drag that was ignored during the pan costs a stroke again.
  Drag({600, 450}, {560, 420});
  EXPECT_EQ(ball().hitcount, 6);
}

TEST_F(GolfScene, BallLeavingTheScreenSidewaysReturnsToTheTeeWithoutTrail) {
  Load();
  PressPlay();
  StillAir();
  ASSERT_TRUE(WaitForShot());
  const engine::Vector3 tee = ballPosition();
  auto* trail = engine::GameObject::FindWithTag("Player")->GetComponent<engine::TrailRenderer>();
  // Kept now, because the reset sets the trail's time to 0 for a while.
  const float trailTime = trail->time;

  int resets = 0;
  auto token = golf::PlaneGen2::ResetPositionPlayer.Add([&] { ++resets; });
  Drag({600, 450}, {300, 400});  // a long flat shot to the right
  // Stops as soon as the reset is reported, so the checks below see the ball before it can move
  // far from the tee.
  ASSERT_TRUE(RunUntil([&] { return resets > 0; }, 5));
  golf::PlaneGen2::ResetPositionPlayer.Remove(token);

  // Back on the tee point, which lies half a ball below where it rested.
  EXPECT_EQ(ballPosition().x, tee.x);
  EXPECT_NEAR(ballPosition().y, tee.y, 0.51);
  EXPECT_LT(engine::GameObject::FindWithTag("Player")->GetComponent<engine::Rigidbody2D>()->velocity().magnitude(), 0.5f);
  EXPECT_EQ(trail->time, 0);
  // With no more than one point left, no streak is drawn from the screen's edge back to the tee.
  EXPECT_LE(trail->positionCount(), 1);
  EXPECT_EQ(ball().hitcount, 4);  // the stroke that sent it off still counts
  // Runs 0.1 s longer than the trail's time at 30 frames a second; a time of 0.5 s would give 18
  // frames. After that the old value must be back.
  Frames(int((trailTime + 0.1f) * 30));
  EXPECT_EQ(trail->time, trailTime);
}

TEST_F(GolfScene, DragArrowBodyIsDrawnFromThePressToTheFinger) {
  Load();
  PressPlay();
  StillAir();
  ASSERT_TRUE(WaitForShot());
  engine::Input& input = engine::CurrentInput();
  // The touch is sent step by step, because the arrow has to be examined while the finger is still
  // down.
  input.TouchBegin(0, {600, 450});
  Frames(1);
  input.TouchMove(0, {500, 400});
  Frames(1);
  const engine::Camera& cam = *engine::Camera::main();
  const engine::Transform* body = engine::GameObject::Find("Arrow")->transform().Find("Body");
  ASSERT_NE(body, nullptr);
  ASSERT_TRUE(body->gameObject().activeInHierarchy());
  // Outside the clip planes the body would not be drawn, however right its x and y were.
  const float depth = body->position().z - cam.transform().position().z;
  EXPECT_GT(depth, cam.nearClipPlane);
  EXPECT_LT(depth, cam.farClipPlane);
  // It runs from the press to the finger.
  const engine::Vector3 press = cam.ScreenToWorldPoint({600, 450, 0}), finger = cam.ScreenToWorldPoint({500, 400, 0});
  // The body's position is its middle, hence the halfway point between press and finger.
  EXPECT_NEAR(body->position().x, (press.x + finger.x) * 0.5f, 1e-3);
  EXPECT_NEAR(body->position().y, (press.y + finger.y) * 0.5f, 1e-3);
  input.TouchEnd(0);
  Frames(1);
}

TEST_F(GolfScene, UsedUpStrokesEndTheGameOnceAndRestartGoesStraightToPlaying) {
  // Created before Load, so the lists below also show that loading itself reports no change of
  // state.
  StateLog states;
  int deaths = 0;
  auto died = golf::PlayerController::PlayerDied.Add([&] { ++deaths; });
  Load();
  EXPECT_EQ(manager().GameState(), GameState::Prepare);
  PressPlay();
  ASSERT_TRUE(WaitForShot());
  for (int stroke = 0; stroke < 5; ++stroke) {
    Tap({600, 450});  // a release without a pull still uses a stroke
    // Gives each release time to be handled before the next press.
    Frames(2);
  }
  EXPECT_EQ(ball().hitcount, 0);
  ASSERT_TRUE(RunUntil([&] { return deaths > 0; }, 3));
  // Three more seconds, in which a second death or a further change of state would show up.
  Frames(90);
  golf::PlayerController::PlayerDied.Remove(died);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(manager().GameState(), GameState::GameOver);
  EXPECT_EQ(states.seen, (States{{GameState::Playing, GameState::Prepare}, {GameState::GameOver, GameState::Playing}}));
  EXPECT_FALSE(ball().enabled());

  // The game-over screen is up: its restart button stands where play was.
  EXPECT_TRUE(engine::GameObject::FindPath("/Canvas/RestartBtn")->activeSelf());
  states.seen.clear();
  PressPlay();
  // A single press leads from game over into play, with no second one on the start screen.
  ASSERT_TRUE(RunUntil([&] { return !states.seen.empty(); }, 1));
  EXPECT_EQ(states.seen, (States{{GameState::Playing, GameState::Prepare}}));
  EXPECT_EQ(manager().GameState(), GameState::Playing);
  // The flag is static and outlives the scene, so it has to be cleared once the restart has used
  // it.
  EXPECT_FALSE(golf::GameManager::isRestart);
  EXPECT_FALSE(engine::GameObject::FindPath("/Canvas/PlayBtn")->activeSelf());
  EXPECT_FALSE(engine::GameObject::FindPath("/Canvas/Title")->activeSelf());
  EXPECT_TRUE(engine::GameObject::FindPath("/Canvas/Header/StrokeBox")->activeSelf());
  Frames(2);
  EXPECT_EQ(ball().hitcount, 5);
}

TEST_F(GolfScene, FallingEffectFollowsTheWind) {
  Load();
  auto* effect = manager().fallingEffect.get();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->velocityOverLifetime.y.constantMin, -20);
  EXPECT_EQ(effect->velocityOverLifetime.y.constantMax, 5);
  struct Row {
    float wind, yMin, yMax, x;
  };
  // Sideways speed is the wind with its sign turned. Still air keeps the upper vertical speed at
  // -10, so that everything falls, while wind of either sign raises it to 5. The windy row after
  // the still one shows that the wider range comes back.
  for (const Row& r : {Row{2, -20, 5, -2}, Row{0, -20, -10, 0}, Row{-3, -20, 5, 3}}) {
    SCOPED_TRACE(r.wind);
    manager().windForce = r.wind;
    Frames(1);
    EXPECT_EQ(effect->velocityOverLifetime.y.constantMin, r.yMin);
    EXPECT_EQ(effect->velocityOverLifetime.y.constantMax, r.yMax);
    EXPECT_EQ(effect->velocityOverLifetime.x.Evaluate(0), r.x);
  }
}

TEST_F(GolfScene, ManagerRequestsThirtyFramesASecond) {
  Load();
  // The trail test above converts seconds to frames with this same 30.
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
}

}  // namespace
