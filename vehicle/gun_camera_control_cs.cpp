/*
 * Swaps the view between the orbit camera and the gun's own camera, and zooms the latter. Awake
 * leaves the gun camera off, and Get_ID_Script removes the whole object from tanks that are not
 * the player's. After that Switch keeps the two cameras opposite and the reticle in step with the
 * gun camera, whose enabled flag also decides whether Update reads zoom input.
 */
#include "vehicle/gun_camera_control_cs.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "vehicle/tank_contract.h"

namespace vehicle {

void GunCamera_Control_CS::Reflect(engine::TypeBuilder<GunCamera_Control_CS>& t) {
  t.field("mainCamera", &GunCamera_Control_CS::mainCamera)
      .field("gunCamera", &GunCamera_Control_CS::gunCamera)
      .field("reticleName", &GunCamera_Control_CS::reticleName)
      .field("reticleImage", &GunCamera_Control_CS::reticleImage)
      .field("drag", &GunCamera_Control_CS::drag)
      .message("Get_ID_Script", &GunCamera_Control_CS::Get_ID_Script)
      .message("GunCam_On", &GunCamera_Control_CS::GunCam_On)
      .message("GunCam_Off", &GunCamera_Control_CS::GunCam_Off);
}

void GunCamera_Control_CS::Awake() {
  if (!mainCamera) {
    engine::Log::Error("'Main Camera is not assigned in the Gun_Camera.");
    // Only this component goes, not its object; the return keeps the rest of the setup from
    // running.
    engine::Destroy(this);
    return;
  }
  gameObject().SetTag("MainCamera");
  if (!gunCamera) gunCamera = GetComponent<engine::Camera>();
  if (gunCamera) gunCamera->SetEnabled(false);
}

void GunCamera_Control_CS::Get_ID_Script(Tank_Identity* identity) {
  if (!identity || !identity->Is_Player()) {
    engine::Destroy(&gameObject());
    return;
  }
  if (!reticleName.empty())
    if (engine::GameObject* found = engine::GameObject::Find(reticleName)) reticleImage = found->GetComponent<engine::Image>();
  // Hidden until the gun sight opens: the orbit view starts without it.
  if (reticleImage) reticleImage->SetEnabled(false);
  else engine::Log::Warning(reticleName + " (Image for Reticle) cannot be found in the scene.");
}

void GunCamera_Control_CS::Update() {
  if (gunCamera && gunCamera->enabled()) Zoom_Input();
}

void GunCamera_Control_CS::Zoom_Input() {
  auto moved = drag.Step("Zoom_Press");
  if (!moved) return;
  // A fixed step per frame of movement, whatever the drag's length.
  const float factor = moved->y > 0 ? 0.9f : (moved->y < 0 ? 1.1f : 1.0f);
  // A smaller angle magnifies: a drag with positive y takes 50 to 45, while a negative one at 50
  // would give 55 and is held at kMaxFieldOfView.
  gunCamera->fieldOfView = engine::Mathf::Clamp(gunCamera->fieldOfView * factor, kMinFieldOfView, kMaxFieldOfView);
}

void GunCamera_Control_CS::Switch(bool gunSight) {
  if (mainCamera) mainCamera->SetEnabled(!gunSight);
  if (gunCamera) gunCamera->SetEnabled(gunSight);
  if (reticleImage) reticleImage->SetEnabled(gunSight);
}

}  // namespace vehicle
