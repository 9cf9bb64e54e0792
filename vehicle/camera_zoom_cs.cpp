#include "vehicle/camera_zoom_cs.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "vehicle/tank_contract.h"

namespace vehicle {

using engine::Mathf::Clamp;

void Camera_Zoom_CS::Reflect(engine::TypeBuilder<Camera_Zoom_CS>& t) {
  Reflect_Fields(t);
  t.message("Get_ID_Script", &Camera_Zoom_CS::Get_ID_Script)
      .message("Pause", &Camera_Zoom_CS::Pause);
}

void Camera_Zoom_CS::Get_ID_Script(Tank_Identity* identity) {
  if (identity && identity->Is_Player()) Setup();
  else engine::Destroy(&gameObject());
}

void Camera_Zoom_CS::Setup() {
  gameObject().SetTag("MainCamera");
  if (!mainCamera) mainCamera = GetComponent<engine::Camera>();
  if (mainCamera) mainCamera->SetEnabled(true);
  thisAudioListener = GetComponent<engine::AudioListener>();
  if (thisAudioListener) thisAudioListener->SetEnabled(true);
  thisTransform = &transform();
  parentTransform = transform().parent();
  rootTransform = transform().root();
  posX = targetPosX = transform().localPosition().x;
  const engine::Vector3 euler = transform().localEulerAngles();
  transform().SetLocalEulerAngles({5, euler.y, euler.z});  // a little downward
}

void Camera_Zoom_CS::Update() {
  if (!thisTransform || useDemoCamera || !mainCamera || !mainCamera->enabled()) return;
  Zoom_Input();
}

void Camera_Zoom_CS::Zoom_Input() {
  if (auto moved = drag.Step("Zoom_Press")) targetPosX = Clamp(targetPosX + moved->y * 0.1f, kMinDistance, kMaxDistance);
}

void Camera_Zoom_CS::FixedUpdate() {
  if (!thisTransform || !parentTransform) return;
  if (useAutoZoom) Auto_Zoom();
  Move_Camera();
}

void Camera_Zoom_CS::Auto_Zoom() {
  const engine::Vector3 origin = parentTransform->position();
  const engine::Vector3 direction = (thisTransform->position() - origin).normalized();
  const float length = thisTransform->localPosition().x + rayExtensionDist;
  const engine::RaycastHit* obstacle = nullptr;
  const auto hits = engine::Physics::RaycastAll(origin, direction, length, layerMask);
  for (const engine::RaycastHit& hit : hits) {
    if (hit.collider && hit.collider->transform().root() != rootTransform.get()) {
      obstacle = &hit;
      break;
    }
  }
  if (!obstacle) {
    if (isAutoZooming) {
      isAutoZooming = false;
      targetPosX = storedPosX;  // back to the distance the player chose
    }
    return;
  }
  const float wanted = Clamp(obstacle->distance - marginDist, kMinDistance, kMaxDistance);
  if (!isAutoZooming) {
    hitCount += engine::Time::deltaTime();
    if (hitCount > kEngageSeconds) {
      hitCount = 0;
      isAutoZooming = true;
      storedPosX = posX;
      targetPosX = wanted;
    }
  } else if (obstacle->distance < storedPosX) {
    targetPosX = wanted;
  }
}

void Camera_Zoom_CS::Move_Camera() {
  if (posX == targetPosX) return;
  posX = engine::Mathf::MoveTowards(posX, targetPosX, zoomSpeed * engine::Time::deltaTime());
  engine::Vector3 local = thisTransform->localPosition();
  local.x = posX;
  thisTransform->SetLocalPosition(local);
}

}  // namespace vehicle
