/*
 * Holds the camera at a fixed offset from the player: Awake measures the offset, Update eases
 * towards it and FixPosition jumps to it at once. The shake is a separate routine that moves the
 * camera around a saved centre for a short time.
 */
#include "golf/camera_controller.h"

#include "golf/game_manager.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"

namespace golf {

void CameraController::Reflect(engine::TypeBuilder<CameraController>& t) {
  t.field("playerTransform", &CameraController::playerTransform)
      .field("velocity", &CameraController::velocity)
      .field("originalDistance", &CameraController::originalDistance)
      .field("smoothTime", &CameraController::smoothTime)
      .field("shakeDuration", &CameraController::shakeDuration)
      .field("shakeAmount", &CameraController::shakeAmount)
      .field("decreaseFactor", &CameraController::decreaseFactor)
      .field("originalPos", &CameraController::originalPos)
      .field("blurComp", &CameraController::blurComp)
      .field("currentShakeDuration", &CameraController::currentShakeDuration)
      .message("FixPosition", &CameraController::FixPosition)
      .message("EnableBlur", &CameraController::EnableBlur)
      .message("DisableBlur", &CameraController::DisableBlur)
      .message("ShakeCamera", &CameraController::ShakeCamera);
}

void CameraController::Awake() {
  DisableBlur();
  // The offset is whatever distance the scene has between camera and player at this moment, so
  // both must already stand in their intended places.
  if (playerTransform) originalDistance = transform().position() - playerTransform->position();
}

void CameraController::Update() {
  const GameManager* gm = GameManager::Instance();
  if (!gm || gm->GameState() != Veltro::GameState::Playing || !playerTransform) return;
  // SmoothDamp keeps its speed in velocity from one frame to the next, which is why that is a
  // member and not a local. Infinity means no speed limit.
  transform().SetPosition(engine::Vector3::SmoothDamp(transform().position(), playerTransform->position() + originalDistance,
                                                      velocity, smoothTime, engine::Mathf::Infinity,
                                                      engine::Time::deltaTime()));
}

void CameraController::FixPosition() {
  if (playerTransform) transform().SetPosition(playerTransform->position() + originalDistance);
}

void CameraController::EnableBlur() {
  if (blurComp) blurComp->SetEnabled(true);
}

void CameraController::DisableBlur() {
  if (blurComp) blurComp->SetEnabled(false);
}

void CameraController::ShakeCamera() { StartRoutine(Shake()); }

// The countdown loses deltaTime times decreaseFactor each frame, so the real length is
// shakeDuration / decreaseFactor: the defaults 0.1 and 0.3 give about 0.33 seconds. The factor
// must be above 0 for the loop to end.
engine::Routine CameraController::Shake() {
  originalPos = transform().position();
  currentShakeDuration = shakeDuration;
  while (currentShakeDuration > 0) {
    transform().SetPosition(originalPos + engine::Rand::insideUnitSphere() * shakeAmount);
    currentShakeDuration -= engine::Time::deltaTime() * decreaseFactor;
    co_await engine::NextFrame{};
  }
  transform().SetPosition(originalPos);
}

}  // namespace golf
