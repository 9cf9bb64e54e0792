/*
 * Keeps one world-space aim point, targetPos, and yaws the turret toward it. Get_ID_Script decides
 * how it is steered: a player's presses are read in LateUpdate, while an AI tank is aimed through
 * the AI_ methods. Both work through isTracking, targetTransform and targetOffset, which
 * Rotation_Control reads on each physics step to refresh targetPos and take one turn step. With a
 * targetTransform the point follows that object; without one it stays where a cast put it. While
 * isTracking is off, the turret swings back to local yaw 0.
 */
#include "vehicle/turret_control_cs.h"

#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "vehicle/aim_rotation.h"
#include "vehicle/camera_rotate_cs.h"
#include "vehicle/fire_spawn_cs.h"
#include "vehicle/gun_camera_control_cs.h"

namespace vehicle {

namespace M = engine::Mathf;

void Turret_Control_CS::Reflect(engine::TypeBuilder<Turret_Control_CS>& t) {
  t.field("rotationSpeed", &Turret_Control_CS::rotationSpeed)
      .field("acceleration_Time", &Turret_Control_CS::acceleration_Time)
      .field("bufferAngle", &Turret_Control_CS::bufferAngle)
      .field("mobileAimingSensibility", &Turret_Control_CS::mobileAimingSensibility)
      .field("markerName", &Turret_Control_CS::markerName)
      .field("gunCameraScript", &Turret_Control_CS::gunCameraScript)
      .field("cameraRotateScript", &Turret_Control_CS::cameraRotateScript)
      .field("isTracking", &Turret_Control_CS::isTracking)
      .field("targetPos", &Turret_Control_CS::targetPos)
      .field("localTargetPos", &Turret_Control_CS::localTargetPos)
      .field("adjustAng", &Turret_Control_CS::adjustAng)
      .field("aiFireFlag", &Turret_Control_CS::aiFireFlag)
      .field("currentAngles", &Turret_Control_CS::currentAngles)
      .field("targetTransform", &Turret_Control_CS::targetTransform)
      .field("targetOffset", &Turret_Control_CS::targetOffset)
      .field("speedRate", &Turret_Control_CS::speedRate)
      .field("layerMask", &Turret_Control_CS::layerMask)
      .field("targetAng", &Turret_Control_CS::targetAng)
      .field("spherecastRadius", &Turret_Control_CS::spherecastRadius)
      .field("isAI", &Turret_Control_CS::isAI)
      .field("isAiming", &Turret_Control_CS::isAiming)
      .message("Get_ID_Script", &Turret_Control_CS::Get_ID_Script)
      .message("Pause", &Turret_Control_CS::Pause)
      .message("Destroy", &Turret_Control_CS::Destroy);
}

void Turret_Control_CS::Awake() {
  rootTransform = transform().root();
  // Takes over the yaw the turret was placed with; Rotation_Control adds to currentAngles and
  // writes it back, so a start from 0 would make the turret jump on its first turn.
  currentAngles.y = transform().localEulerAngles().y;
  if (!gunCameraScript) {
    engine::Log::Warning("'Gun Camera Script' is not assigned.");
    gunCameraScript = GetComponentInChildren<GunCamera_Control_CS>();
  }
  if (!cameraRotateScript) {
    engine::Log::Warning("'Camera Rotate Script' is not assigned.");
    cameraRotateScript = GetComponentInChildren<Camera_Rotate_CS>();
  }
}

void Turret_Control_CS::Get_ID_Script(Tank_Identity* identity) {
  idScript = identity;
  if (identity->Is_Player()) Find_Marker();
  if (Tank_Brain* brain = identity->Brain()) {
    isAI = true;
    aiScript = brain;
    fireScript = GetComponentInChildren<Fire_Spawn_CS>();
  }
  isTracking = false;
}

void Turret_Control_CS::Find_Marker() {
  if (markerName.empty()) return;
  if (engine::GameObject* found = engine::GameObject::Find(markerName)) markerImage = found->GetComponent<engine::Image>();
  if (markerImage) markerImage->SetEnabled(false);
  else engine::Log::Warning(markerName + "Image for Marker cannot be found in the scene.");
}

// A shared root marks a hit as part of this same tank, whichever collider was struck.
bool Turret_Control_CS::IsOwn(const engine::Transform* t) const { return t && t->root() == rootTransform.get(); }

void Turret_Control_CS::LateUpdate() {
  // The own flag first: an AI tank's turret then never reads its identity here.
  if (isAI || !idScript || !idScript->Is_Player()) return;
  // Input runs before Marker, so the marker shows this frame's tracking state.
  Target_Area_Input();
  Aim_Input();
  Lock_Input();
  Marker();
}

void Turret_Control_CS::Target_Area_Input() {
  const engine::Input& input = engine::CurrentInput();
  if (!input.GetButtonDown("Target_Area_Press")) return;
  isTracking = true;
  // The newest touch is the last in the list; with no touches the mouse position stands in.
  const engine::Vector2 p = input.touchCount() > 0 ? input.GetTouch(input.touchCount() - 1).position : input.mousePosition();
  Cast_Lock_On({p.x, p.y, 0});
  StartRoutine(Send_Target_Pos());
}

// Takes the first hit that has a rigidbody, is not this tank and is not under a root tagged
// "Finish". If none qualifies, the lock is dropped and Cast_Point aims at a fixed point instead.
void Turret_Control_CS::Cast_Lock_On(const engine::Vector3& screenPos) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay(screenPos);
  for (const engine::RaycastHit& hit :
       engine::Physics::SphereCastAll(ray.origin, spherecastRadius, ray.direction, 1000, layerMask)) {
    engine::Rigidbody* body = hit.rigidbody();
    engine::Transform* hitObject = body ? &body->transform() : hit.transform();
    if (IsOwn(hit.transform()) || hit.transform()->root()->gameObject().CompareTag("Finish") || !body) continue;
    targetTransform = hitObject;
    // Aims half a unit up the target's own up axis, as Rotation_Control applies the offset along
    // the target's axes.
    targetOffset.y = 0.5f;
    return;
  }
  targetTransform = nullptr;
  Cast_Point(screenPos, true);
}

// A hit on something else becomes the aim point. A hit on the own tank with lockOn set ends
// tracking and leaves targetPos alone. In the remaining cases the aim goes to a point 500 in front
// of the camera.
void Turret_Control_CS::Cast_Point(const engine::Vector3& screenPos, bool lockOn) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay(screenPos);
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray.origin, ray.direction, hit, 1000, layerMask)) {
    if (!IsOwn(hit.transform())) {
      targetPos = hit.point;
      return;
    }
    if (lockOn) {
      isTracking = false;
      return;
    }
  }
  targetPos = camera->ScreenToWorldPoint({screenPos.x, screenPos.y, 500});
}

void Turret_Control_CS::Aim_Input() {
  const engine::Input& input = engine::CurrentInput();
  if (input.GetButtonDown("Aim_Press")) {
    isButtonPressed = true;
    // Follows the newest finger; a press without touches gives −1, which turns dragging off but
    // still allows the gun camera.
    fingerID = input.touchCount() - 1;
    if (fingerID >= 0) {
      const engine::Vector2 p = input.GetTouch(fingerID).position;
      previousTouchPos = {p.x, p.y, 0};
    }
    StartRoutine(Send_Target_Pos());
    return;
  }
  if (isButtonPressed && input.GetButton("Aim_Press")) {
    if (isAiming) {
      if (fingerID >= 0 && fingerID < input.touchCount()) {
        const engine::Vector2 p = input.GetTouch(fingerID).position;
        const engine::Vector3 now{p.x, p.y, 0};
        // At the default sensibility a 50-pixel sideways drag adds 1° to the bearing in
        // Rotation_Control. previousTouchPos dates from the press, so movement during the hold
        // delay counts in the first aiming frame.
        adjustAng += (now - previousTouchPos) * mobileAimingSensibility;
        previousTouchPos = now;
      }
    } else {
      pressingCount += engine::Time::deltaTime();
      // Only a hold longer than 0.2 s opens the gun camera: at 0.06 s a frame that is the fourth
      // held frame, at 0.24. A shorter tap just turns the camera through Send_Target_Pos.
      if (pressingCount > 0.2f) {
        isAiming = true;
        if (gunCameraScript) gunCameraScript->GunCam_On();
      }
    }
  } else if (input.GetButtonUp("Aim_Press")) {
    // Release clears the hold timer and the drag correction, so the next press starts afresh and
    // the turret returns to the uncorrected aim.
    isAiming = false;
    isButtonPressed = false;
    pressingCount = 0;
    adjustAng = {};
    if (gunCameraScript) gunCameraScript->GunCam_Off();
  }
}

void Turret_Control_CS::Lock_Input() {
  const engine::Input& input = engine::CurrentInput();
  if (input.GetButtonDown("Lock_Left")) Auto_Lock(true);
  else if (input.GetButtonDown("Lock_Right")) Auto_Lock(false);
  else if (input.GetButtonDown("Lock_Off")) {
    isTracking = false;
    targetTransform = nullptr;
  }
}

void Turret_Control_CS::Auto_Lock(bool toLeft) {
  const Tank_Battle* battle = idScript ? idScript->Battle() : nullptr;
  if (!battle) return;
  const std::vector<engine::Transform*> enemies = battle->Lock_Targets(idScript->Team());
  engine::Camera* camera = engine::Camera::main();
  if (enemies.empty() || !camera) return;
  const engine::Transform& view = camera->transform();
  // Bearings are measured in the camera's view. The search starts from the current aim point, or
  // from straight ahead (0) when nothing is tracked.
  const float base = isTracking ? SignedBearing(view.InverseTransformPoint(targetPos)) : 0.0f;
  std::vector<std::optional<float>> bearings;
  for (engine::Transform* hull : enemies) {
    // Skipped hulls still get an empty entry, so an index picked from bearings fits enemies too.
    const bool skip = !hull || hull->root()->gameObject().CompareTag("Finish") || (targetTransform && hull == targetTransform.get());
    bearings.push_back(skip ? std::nullopt : std::optional(SignedBearing(view.InverseTransformPoint(hull->position()))));
  }
  if (auto pick = PickLockTarget(bearings, base, toLeft)) Lock(enemies[*pick]);
  // With no pick the old lock stays, and the camera is still turned to it.
  if (targetTransform) StartRoutine(Send_Target_Pos());
}

void Turret_Control_CS::Lock(engine::Transform* target) {
  isTracking = true;
  targetTransform = target;
  targetOffset.y = 0.5f;
}

// Waits for the physics step, where Rotation_Control works out targetPos for a new lock; Lock
// itself does not set it. Without tracking, the camera is turned to a point 100 ahead of the
// turret.
engine::Routine Turret_Control_CS::Send_Target_Pos() {
  co_await engine::WaitForFixedUpdate{};
  if (!isTracking) targetPos = transform().position() + transform().forward() * 100;
  if (cameraRotateScript) cameraRotateScript->Look_At_Target(targetPos);
}

void Turret_Control_CS::Marker() {
  if (!markerImage) return;
  engine::Camera* camera = engine::Camera::main();
  if (isTracking && camera) {
    const engine::Vector3 screen = camera->WorldToScreenPoint(targetPos);
    // A negative z is behind the camera, where the projected x and y would put the marker in a
    // false place. Red shows a locked object, white a fixed point.
    if (screen.z >= 0) {
      if (auto* rect = markerImage->gameObject().GetComponent<engine::RectTransform>()) rect->SetScreenPosition({screen.x, screen.y});
      markerImage->color = targetTransform ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1};
      markerImage->SetEnabled(true);
      return;
    }
  }
  markerImage->SetEnabled(false);
}

void Turret_Control_CS::FixedUpdate() { Rotation_Control(); }

bool Turret_Control_CS::Rotation_Control() {
  const float step = engine::Time::fixedDeltaTime();
  if (isTracking) {
    if (engine::Transform* locked = targetTransform.get()) {
      // targetPos is rebuilt from the target on each step, so the lead added next does not
      // accumulate.
      targetPos = locked->position() + locked->forward() * targetOffset.z + locked->right() * targetOffset.x +
                  locked->up() * targetOffset.y;
      Lead_Target();
    }
    localTargetPos = transform().InverseTransformPoint(targetPos);
    targetAng = SignedBearing(localTargetPos) + adjustAng.x;
    // Ready to fire within 1° of the aim. The flag is refreshed only while tracking, which is why
    // AI_Lock_Off clears it by hand.
    aiFireFlag = M::Abs(targetAng) < 1;
  } else {
    // The shortest way back to yaw 0: from 30 this is −30, from 350 it is 10.
    targetAng = M::DeltaAngle(currentAngles.y, 0);
  }
  const auto turn = StepTurret(targetAng, speedRate, rotationSpeed, bufferAngle, acceleration_Time, step);
  // No step means no turn: speedRate and the angles keep their values and the transform is not
  // touched.
  if (!turn) return false;
  speedRate = turn->speedRate;
  currentAngles.y += turn->deltaYaw;
  transform().SetLocalEulerAngles(currentAngles);
  return true;
}

void Turret_Control_CS::AI_Lock_On(engine::Transform* target) {
  isTracking = true;
  targetTransform = target;
}

// An AI aims where its moving target will be when the shell arrives.
void Turret_Control_CS::Lead_Target() {
  const Tank_Brain* brain = aiScript.get();
  // The velocity test guards the division below. A target 200 away and a shell at 250 give 0.8 s
  // of flight, so a target moving at 5 is led by 4. A player's turret has no brain and gets no
  // lead.
  if (!brain || !fireScript || fireScript->bulletVelocity == 0) return;
  if (const engine::Rigidbody* body = brain->Target_Rigidbody())
    targetPos += body->velocity() * (brain->Target_Distance() / fireScript->bulletVelocity);
}

void Turret_Control_CS::AI_Random_Offset() {
  const float upper = aiScript ? aiScript->Target_Upper_Offset() : 0.0f;
  // Drawn in this order, as the aim has always drawn them.
  const float x = engine::Rand::Range(-1.0f, 1.0f);
  // Height runs from 0 up to the target's own upper offset, so the aim does not drop below its
  // origin; without a brain it is 0.
  const float y = engine::Rand::Range(0.0f, upper);
  const float z = engine::Rand::Range(-1.0f, 1.0f);
  targetOffset = {x, y, z};
}

void Turret_Control_CS::AI_Lock_Off() {
  isTracking = false;
  targetTransform = nullptr;
  aiFireFlag = false;
}

void Turret_Control_CS::Destroy() {
  // The turret is blown off the wreck.
  transform().SetParent(rootTransform.get());
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) {
    body = gameObject().AddComponent<engine::Rigidbody>();
    // Only a body added here gets mass 100; the impulse of 500 then throws it up at about 5 units
    // a second.
    body->SetMass(100);
  }
  // The random sideways shift puts the push off the turret's origin, so the throw can also make it
  // tumble.
  const engine::Vector3 at = transform().position() + engine::Vector3(engine::Rand::value(), 0, engine::Rand::value());
  body->AddForceAtPosition(transform().up() * 500, at, engine::ForceMode::Impulse);
  if (idScript && idScript->Is_Player()) {
    // The marker was found in the scene by name, and with this component gone nothing here would
    // hide it.
    if (markerImage) markerImage->SetEnabled(false);
    if (gunCameraScript) gunCameraScript->GunCam_Off();
  }
  engine::Destroy(this);
}

}  // namespace vehicle
