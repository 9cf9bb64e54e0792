// A window widened during a golf game: the next ground piece is as wide as the new screen, and
// once the camera has panned to it the ground reaches both edges. A window turned tall keeps the
// ball and the hole of the piece in play in sight.
#include <SDL.h>
#include <gtest/gtest.h>

#include "golf/camera_follow.h"
#include "golf/game_manager.h"
#include "golf/ground_manager.h"
#include "golf/plane_gen.h"
#include "golf/player_controller.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "tests/support/golf_fixture.h"
#include "tests/window/window_session.h"

namespace {

using engine::Vector2;

class WindowResize : public windowtest::WindowSession {
 protected:
  void Tap(Vector2 at) {
    Down(1, at);
    Frames(1);
    Up(1, at);
    Frames(1);
  }
  // Ball at rest, camera standing: a shot can be taken.
  void UntilAShotIsPossible() {
    for (int still = 0, frame = 0; still < 10 && frame < 600; ++frame) {
      Frames(1);
      const auto* ball = engine::GameObject::FindWithTag("Player")->GetComponent<golf::PlayerController>();
      still = ball->canDrag && ball->canHit && !golf::CameraFollow::OnMainCamera()->isMoving ? still + 1 : 0;
    }
  }
  // Golf from PLAY to a shot that can be taken, then the window resized; false if it did not open.
  bool PlayThenResize(int width, int height) {
    Open("golf");
    if (!session_) return false;
    Frames(30);
    Tap(engine::GameObject::FindPath("/Canvas/PlayBtn")->GetComponent<engine::RectTransform>()->ScreenRect().center());
    UntilAShotIsPossible();
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), width, height);
    Frames(5);
    return true;
  }
  static golf::GroundPiece& Piece(int index) {
    return *engine::GameObject::FindWithTag(index == 1 ? "Ground1" : "Ground2")->GetComponent<golf::GroundPiece>();
  }
};

int Red(const engine::Picture& p, int x, int rowFromBottom) {
  return p.pixels[std::size_t(((p.height - 1 - rowFromBottom) * p.width + x) * 4)];
}

TEST_F(WindowResize, AGolfCourseFollowsAWindowWidenedMidGame) {
  IN_A_WINDOW();
  if (!PlayThenResize(1600, 720)) return;
  ASSERT_EQ(engine::Screen::width(), 1600) << "the window was not resized";
  const engine::Camera* cam = engine::Camera::main();
  const float wide = 2 * cam->orthographicSize * cam->aspect();
  EXPECT_FLOAT_EQ(golf::GameManager::Instance()->width, wide);

  // A finger pull that drops the ball into the hole of the piece in play.
  golftest::StillGolfAir();
  const int inPlay = engine::GameObject::FindWithTag("GroundGenerator")->GetComponent<golf::GroundManager>()->currentGround;
  const Vector2 press{600, 450}, pull = golftest::PullIntoHole(Piece(inPlay));
  Down(2, press);
  Frames(1);
  for (int i = 1; i <= 3; ++i) {
    Move(2, press + pull * (float(i) / 3));
    Frames(1);
  }
  Up(2, press + pull);
  Frames(30);
  UntilAShotIsPossible();
  golf::GroundPiece& next = Piece(3 - inPlay);
  ASSERT_EQ(engine::GameObject::FindWithTag("GroundGenerator")->GetComponent<golf::GroundManager>()->currentGround,
            next.index()) << "the shot did not hole";
  EXPECT_NEAR(next.vertices[std::size_t(next.endPoint)].x - next.vertices[0].x, wide, 1e-3f);

  engine::RenderSystem* render = engine::RenderSystem::Current();
  auto* gl = dynamic_cast<engine::gl::GlRenderer*>(render->backend());
  ASSERT_TRUE(gl);
  render->Draw();
  const engine::Picture picture = gl->ReadFrame();
  // The ground is one colour; without it the edges show the hills behind.
  const int ground = Red(picture, 800, 4);
  for (int x : {2, 1597}) EXPECT_NEAR(Red(picture, x, 4), ground, 3) << "column " << x;
}

TEST_F(WindowResize, AGolfWindowTurnedTallMidGameKeepsTheBallAndTheHoleInSight) {
  IN_A_WINDOW();
  if (!PlayThenResize(720, 1280)) return;
  ASSERT_EQ(engine::Screen::height(), 1280) << "the window was not resized";
  const engine::Camera* cam = engine::Camera::main();
  const int inPlay = engine::GameObject::FindWithTag("GroundGenerator")->GetComponent<golf::GroundManager>()->currentGround;
  const golf::GroundPiece& piece = Piece(inPlay);
  const auto inSight = [&](engine::Vector3 world) {
    const engine::Vector3 v = cam->WorldToViewportPoint(world);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
  };
  const engine::Vector3 ball = engine::GameObject::FindWithTag("Player")->transform().position();
  EXPECT_TRUE(inSight(ball)) << "ball at " << ball.x << ", " << ball.y;
  for (int point : {piece.startHolePoint, piece.endHolePoint}) {
    const engine::Vector3 rim = piece.transform().TransformPoint(piece.vertices[std::size_t(point)]);
    EXPECT_TRUE(inSight(rim)) << "hole rim at " << rim.x << ", " << rim.y;
  }
  // The pieces built from now on are as wide as the view shows.
  EXPECT_FLOAT_EQ(golf::GameManager::Instance()->width, 2 * cam->orthographicSize * cam->aspect());
}

}  // namespace
