#include "vehicle/camera_zoom_cs.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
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
  restLocal_ = transform().localPosition();
  posX = targetPosX = clearPosX = restLocal_.x;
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
  // Toward where the player's distance puts the camera, wherever a lower wall has moved it.
  const engine::Vector3 origin = parentTransform->position();
  const engine::Vector3 direction = (parentTransform->TransformPoint(Wanted_Local()) - origin).normalized();
  const float length = posX + rayExtensionDist;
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
  Place_Camera();
}

float Camera_Zoom_CS::Clearance_Radius(const engine::Camera& camera) {
  const float t = engine::Mathf::Tan(camera.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
  const float a = camera.aspect();
  return camera.nearClipPlane * engine::Mathf::Sqrt(1 + t * t * (1 + a * a));
}

// After the pivot has turned this frame, so the camera is placed for the view that is drawn.
void Camera_Zoom_CS::LateUpdate() {
  if (!thisTransform || !parentTransform || !mainCamera || !mainCamera->enabled()) return;
  const float clear = Clear_Distance();
  // Quickly in front of a wall that comes between, back out at the zoom's own pace.
  const float speed = clear < clearPosX ? kClearPullInSpeed : zoomSpeed;
  clearPosX = engine::Mathf::MoveTowards(clearPosX, clear, speed * engine::Time::deltaTime());
  Place_Camera();
}

// Kept at the pivot's height, the camera still looks out over the tank when a wall behind it
// brings it close; and above the cast's sphere, it is as clear of a wall's face or the ground.
void Camera_Zoom_CS::Place_Camera() {
  engine::Vector3 local = Wanted_Local();
  local.x = std::min(posX, clearPosX);
  thisTransform->SetLocalPosition(local);
}

float Camera_Zoom_CS::Clear_Distance() const {
  const engine::Transform* tank = parentTransform->parent();
  const engine::Vector3 origin = tank ? tank->position() : parentTransform->position();
  const engine::Vector3 toWanted = parentTransform->TransformPoint(Wanted_Local()) - origin;
  const float length = toWanted.magnitude();
  if (length <= 0) return posX;
  const engine::Vector3 direction = toWanted / length;
  // Drawn static geometry only: tanks, wrecks and shells pass by, the own hull is where the cast
  // starts, and an invisible wall hides nothing.
  for (const engine::RaycastHit& hit : engine::Physics::SphereCastAll(origin, Clearance_Radius(*mainCamera), direction,
                                                                      length, layerMask,
                                                                      engine::QueryTriggerInteraction::Ignore)) {
    if (hit.rigidbody() || !hit.collider || hit.collider->transform().root() == rootTransform.get()) continue;
    const bool drawn = hit.collider->GetComponent<engine::Renderer>() ||
                       dynamic_cast<const engine::TerrainCollider*>(hit.collider);
    if (!drawn) continue;
    const float along = parentTransform->InverseTransformPoint(origin + direction * hit.distance).x;
    return engine::Mathf::Clamp(along, 0.0f, posX);
  }
  return posX;
}

}  // namespace vehicle
