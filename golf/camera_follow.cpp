/*
 * Awake places the camera and measures the view, Update measures again when the aspect changes,
 * and each measurement is passed to GameManager::width. Move works out a horizontal distance and
 * starts CRMoving, which pans by time, then settles in height by speed. The routine ends by
 * storing the resting place in start, where the next pan begins.
 */
#include "golf/camera_follow.h"

#include <algorithm>

#include "golf/game_manager.h"
#include "golf/ground_manager.h"
#include "golf/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace golf {

using engine::Vector3;

CameraFollow* CameraFollow::OnMainCamera() {
  engine::Camera* main = engine::Camera::main();
  return main ? main->GetComponent<CameraFollow>() : nullptr;
}

void CameraFollow::Awake() {
  player = engine::GameObject::FindWithTag("Player");
  cam = engine::Camera::main();
  if (!cam) cam = GetComponent<engine::Camera>();
  if (!cam) {
    engine::Log::Error("CameraFollow needs a camera on its object.");
    return;
  }
  GameManager* gm = GameManager::Instance();
  const int len = gm ? gm->len : 10000;
  const engine::GameObject* ground2 = engine::GameObject::FindWithTag("Ground2");
  const float x = ground2 ? ground2->transform().position().x : 0;
  // len / 2 is an integer division: a len of 10000 and an orthographic size of 10 give a height of
  // 5 + 5000 = 5005.
  transform().SetPosition({x, cam->orthographicSize * 0.5f + float(len / 2), 0});
  start = transform().position();
  // Must be read before TakeScreenWidth, which may change the camera's size.
  baseSize_ = cam->orthographicSize;
  TakeScreenWidth();
}

void CameraFollow::Update() {
  if (cam && cam->aspect() != aspect_) TakeScreenWidth();
}

// Example with base size 5: aspect 1.6 gives width 16. At aspect 0.8 the size becomes max(5, 16 /
// 1.6) = 10 and the width stays 16; at aspect 2 it is max(5, 16 / 4) = 5 and the width grows to
// 20.
void CameraFollow::TakeScreenWidth() {
  aspect_ = cam->aspect();
  // The piece in play was built as wide as the old view: a narrower screen (a window turned
  // tall) draws further out so that its tee and its hole stay in sight, and the pieces built
  // from then on keep that width; a wider one shows the course at its usual size again.
  if (width > 0) cam->orthographicSize = std::max(baseSize_, width / (2 * aspect_));
  height = 2 * cam->orthographicSize;
  width = height * aspect_;
  if (GameManager* gm = GameManager::Instance()) gm->width = width;
}

void CameraFollow::Move() {
  const GameManager* gm = GameManager::Instance();
  if (!player || !gm) return;
  // With width 20, startPointSize 4 and the ball 13 to the right of the camera, cal is 10 + 13 - 2
  // = 21. After that pan the ball is 8 left of centre, half a tee in from the left edge.
  const float cal = width * 0.5f + (player->transform().position().x - transform().position().x) -
                    gm->startPointSize * 0.5f;
  StartRoutine(CRMoving(gm->smoothTime, cal));
}

engine::Routine CameraFollow::CRMoving(float moveTime, float cal) {
  isMoving = true;
  const double begin = engine::Time::timeAsDouble();
  // A moveTime of 0 skips the loop, so the division below never sees a zero.
  for (double elapsed = 0; elapsed < moveTime; elapsed = engine::Time::timeAsDouble() - begin) {
    isMoving = true;
    const float f = float(elapsed / moveTime);
    transform().SetPosition(Vector3::Lerp(start, start + Vector3(cal, 0, 0), f));
    co_await engine::NextFrame{};
  }
  const GameManager* gm = GameManager::Instance();
  const float centre = groundManager ? groundManager->GetCenterY(groundManager->currentGround) : -1;
  const Vector3 here = transform().position();
  const Vector3 target{here.x, centre + (gm ? gm->distanceBottoCam : 15), here.z};
  // The exact comparison can end because MoveTowards stops on the target instead of passing it.
  // Only y differs between the two points, and it changes by 30 units a second.
  while (transform().position().y != target.y) {
    transform().SetPosition(Vector3::MoveTowards(transform().position(), target, engine::Time::deltaTime() * 30));
    co_await engine::NextFrame{};
  }
  isMoving = false;
  start = transform().position();
  // Shots are allowed again only here, once the camera is at rest.
  if (player)
    if (auto* ball = player->GetComponent<PlayerController>()) ball->canHit = true;
}

}  // namespace golf
