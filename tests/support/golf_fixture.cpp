/*
 * Runs the golf scene in a fresh engine and plays it through simulated touches. SetUp prepares the
 * static state and the systems, and Load must follow before the accessors are used, because they
 * look up live objects by tag or singleton and dereference them unchecked. A scripted shot goes
 * from PullIntoHole, which turns a ballistic solution into a screen-space pull, through Drag to
 * the input system. That solution ignores wind and drag, so StillAir has to be called before
 * ShootIntoHole.
 */
#include "tests/support/golf_fixture.h"

#include <cmath>

#include "content/golf/golf_assets.h"
#include "content/golf/golf_types.h"
#include "golf/camera_follow.h"
#include "golf/game_manager.h"
#include "golf/plane_gen.h"
#include "golf/player_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/math/random.h"
#include "platform/physics2d/physics2d_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "tests/support/source_root.h"

namespace golftest {

void StillGolfAir() {
  golf::GameManager& manager = *golf::GameManager::Instance();
  // The range is zeroed along with the current force, so a new value drawn from it would be calm
  // too.
  manager.minWindForce = manager.maxWindForce = manager.windForce = 0;
  engine::GameObject::FindWithTag("Player")->GetComponent<engine::Rigidbody2D>()->drag = 0;
}

engine::Vector2 PullIntoHole(const golf::GroundPiece& p) {
  const golf::GameManager& manager = *golf::GameManager::Instance();
  const int bottomIndex = p.startHolePoint + manager.complicatedOfHole;
  // The vertex is in the piece's local space, while the ball's position is in world space.
  const engine::Vector3 bottom = p.transform().TransformPoint(p.vertices[static_cast<std::size_t>(bottomIndex)]);
  const engine::Vector3 from = engine::GameObject::FindWithTag("Player")->transform().position();
  // The aim point lies one unit above the hole's bottom vertex.
  const float dx = bottom.x - from.x, dy = bottom.y + 1 - from.y;
  const float angle = 60 * engine::Mathf::Deg2Rad;
  const float g = -engine::Physics2D::gravity().y;
  // Solves dy = dx·tan(a) − g·dx² / (2·v²·cos²(a)) for v. With dx = 10, dy = 0 and g = 9.81 this
  // gives about 10.6 units per second. The target must lie to the right of the ball and below the
  // 60 degree line, or there is no real solution.
  const float speed =
      std::sqrt(g * dx * dx / (2 * std::cos(angle) * std::cos(angle) * (dx * std::tan(angle) - dy)));
  // The shot's force acts for one physics step: speed = force × drag length × step / mass.
  const float mass = engine::GameObject::FindWithTag("Player")->GetComponent<engine::Rigidbody2D>()->mass;
  const float dragWorld = speed * mass / (manager.force * engine::Time::fixedDeltaTime());
  engine::Camera* cam = engine::Camera::main();
  // orthographicSize is half the view's height in world units: a 720 pixel screen with size 5 has
  // 72 pixels per unit.
  const float pixelsPerUnit = float(engine::Screen::height()) / (2 * cam->orthographicSize);
  // The ball flies against the drag.
  return -engine::Vector2{std::cos(angle), std::sin(angle)} * (dragWorld * pixelsPerUnit);
}

void GolfScene::SetUp() {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::SetPlayerPrefs(std::make_unique<engine::Prefs>(":memory:"));
  engine::Screen::SetSize(1280, 720);
  content::RegisterGolfTypes();
  content::RegisterGolfAssets();
  // A static flag outlives the engine, so a value left by an earlier test would carry into this
  // one.
  golf::GameManager::isRestart = false;

  engine_ = std::make_unique<engine::Engine>();
  engine_->AddSystem(std::make_unique<engine::InputSystem>());
  engine_->AddSystem(std::make_unique<engine::Physics2DWorld>());
  engine_->AddSystem(std::make_unique<engine::UISystem>());
  engine_->AddSystem(std::make_unique<engine::RenderSystem>());
  engine_->AddSystem(std::make_unique<engine::AudioSystem>());
  engine::CurrentInput().Reset();
  engine_->RegisterScene("golf", testsupport::SourceRoot() + "/content/scenes/golf.json");
}

void GolfScene::TearDown() {
  engine_.reset();
  // The frame rate is static as well; with 0, Frames falls back to 60 per second until something
  // sets a rate.
  engine::Time::SetTargetFrameRate(0);
}

void GolfScene::Load(std::uint64_t seed) {
  engine::Rand::InitState(seed);
  auto error = engine_->LoadSceneNow("golf");
  ASSERT_FALSE(error) << *error;
  Frames(1);
}

void GolfScene::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // Read again for each frame, so a rate the scene sets takes effect from the next step.
    const int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
    engine_->Frame(1.0 / fps);
  }
}

bool GolfScene::RunUntil(const std::function<bool()>& condition, double seconds) {
  const double end = engine::Time::timeAsDouble() + seconds;
  while (engine::Time::timeAsDouble() < end) {
    if (condition()) return true;
    Frames(1);
  }
  // One last check after time runs out, so a condition met by the final frame still counts.
  return condition();
}

void GolfScene::Drag(engine::Vector2 from, engine::Vector2 to) {
  engine::Input& input = engine::CurrentInput();
  input.TouchBegin(0, from);
  Frames(1);
  // Moves to 1/3, 2/3 and then exactly the end point. Each touch change gets its own frame, so the
  // game can see press, movement and release separately.
  for (int i = 1; i <= 3; ++i) {
    input.TouchMove(0, engine::Vector2::LerpUnclamped(from, to, float(i) / 3));
    Frames(1);
  }
  input.TouchEnd(0);
  Frames(1);
}

void GolfScene::Tap(engine::Vector2 at) {
  engine::CurrentInput().TouchBegin(0, at);
  Frames(1);
  engine::CurrentInput().TouchEnd(0);
  Frames(1);
}

void GolfScene::PressPlay() { Tap({640, 300}); }

bool GolfScene::WaitForShot(double seconds) {
  int still = 0;
  return RunUntil(
      [&] {
        // One frame that fails the test resets the count, so success takes nine consecutive good
        // checks.
        still = ball().canDrag && ball().canHit && !follow().isMoving ? still + 1 : 0;
        return still > 8;  // longer than one rest-test interval
      },
      seconds);
}

void GolfScene::StillAir() { StillGolfAir(); }

void GolfScene::ShootIntoHole(int pieceIndex) {
  // The press point itself is arbitrary, since the pull is a difference between two screen points.
  const engine::Vector2 press{600, 450};
  Drag(press, press + PullIntoHole(piece(pieceIndex)));
}

golf::GameManager& GolfScene::manager() { return *golf::GameManager::Instance(); }

golf::PlayerController& GolfScene::ball() {
  return *engine::GameObject::FindWithTag("Player")->GetComponent<golf::PlayerController>();
}

golf::GroundPiece& GolfScene::piece(int index) {
  // Any index other than 1 selects the second piece.
  return *engine::GameObject::FindWithTag(index == 1 ? "Ground1" : "Ground2")->GetComponent<golf::GroundPiece>();
}

golf::CameraFollow& GolfScene::follow() { return *golf::CameraFollow::OnMainCamera(); }

engine::Vector3 GolfScene::ballPosition() { return engine::GameObject::FindWithTag("Player")->transform().position(); }

}  // namespace golftest
