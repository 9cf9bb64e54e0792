/*
 * Turns a camera pivot by its world yaw. It stays idle until Get_ID_Script brings a player's
 * identity and Setup fills thisTransform, which the other methods test as the sign of readiness.
 * Drags and Look_At_Target set the wanted yaw, and Follow then writes the world rotation each
 * frame, which cancels the tank's own turning.
 */
#include "vehicle/camera_rotate_cs.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "vehicle/camera_zoom_cs.h"
#include "vehicle/tank_contract.h"

namespace vehicle {

using engine::Mathf::DeltaAngle;
using engine::Mathf::MoveTowardsAngle;

void Camera_Rotate_CS::Reflect(engine::TypeBuilder<Camera_Rotate_CS>& t) {
  Reflect_Fields(t);
  t.message("Get_ID_Script", &Camera_Rotate_CS::Get_ID_Script)
      .message("Look_At_Target", &Camera_Rotate_CS::Look_At_Target)
      .message("Pause", &Camera_Rotate_CS::Pause);
}

void Camera_Rotate_CS::Get_ID_Script(Tank_Identity* identity) {
  if (identity && identity->Is_Player()) Setup();
  else engine::Destroy(&gameObject());
}

void Camera_Rotate_CS::Setup() {
  thisTransform = &transform();
  const engine::Vector3 euler = transform().eulerAngles();
  angY = targetAngY = euler.y;
  if (!mainCamera) mainCamera = GetComponentInChildren<engine::Camera>();
  if (useDemoCamera) {
    angZ = euler.z;
    // The zoom's Update returns early with this flag set, so zoom drags are ignored during the
    // showcase.
    if (auto* zoom = GetComponentInChildren<Camera_Zoom_CS>()) zoom->useDemoCamera = true;
  }
}

void Camera_Rotate_CS::Update() {
  if (!thisTransform) return;  // not the player's tank (yet)
  if (useDemoCamera) {
    Demo_Turn();
    return;
  }
  // While the gun sight is open the pivot rides with the tank.
  if (!mainCamera || !mainCamera->enabled()) return;
  Rotate_Input();
  Follow();
}

void Camera_Rotate_CS::Rotate_Input() {
  if (auto moved = drag.Step("Camera_Press")) {
    targetAngY += moved->x * rotationSensibility;
    // Setting both angles makes a drag act at once and ends any swing in progress: 10 pixels turn
    // the pivot 6° at the default sensibility.
    angY = targetAngY;
  }
}

void Camera_Rotate_CS::Follow() {
  angY = MoveTowardsAngle(angY, targetAngY, rotationSpeed * engine::Time::deltaTime());
  thisTransform->SetRotation(engine::Quaternion::Euler(0, angY, 0));
}

void Camera_Rotate_CS::Demo_Turn() {
  const float dt = engine::Time::deltaTime();
  angY += 10 * dt;
  angZ = MoveTowardsAngle(angZ, targetAngZ, 2 * dt);
  // Once the roll is within 0.1° of its target, a new one is drawn, so the sway goes on.
  if (std::fabs(DeltaAngle(angZ, targetAngZ)) < 0.1f) targetAngZ = engine::Rand::Range(0.0f, 20.0f);
  thisTransform->SetRotation(engine::Quaternion::Euler(0, angY, angZ));
}

void Camera_Rotate_CS::Look_At_Target(engine::Vector3 targetPos) {
  if (!thisTransform) return;
  const engine::Vector3 p = thisTransform->InverseTransformPoint(targetPos);
  // The pivot itself has no direction to look along.
  if (p.x == 0 && p.z == 0) return;
  // The view runs along the pivot's local −X, where a is 0. A point at (−1, 0, 1) gives −45°, a
  // swing of +45°.
  float a = std::atan(p.z / p.x) * engine::Mathf::Rad2Deg;
  // atan covers half a turn, so points on the +X side need the other half: (1, 0, 1) gives 45 −
  // 180 = −135°.
  if (p.x > 0) a -= 180;
  // Based on angY, not the old target, because p was measured in the pivot's present rotation.
  targetAngY = angY - a;
}

}  // namespace vehicle
