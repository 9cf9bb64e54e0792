// GunCamera_Control_CS: the gun sight under the turret. The turret opens and
// closes it (GunCam_On / GunCam_Off, also as messages); while open it replaces
// the orbit camera, shows the reticle and zooms with drags of "Zoom_Press".
#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "vehicle/camera_touch_drag.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine

namespace vehicle {

class Tank_Identity;

class GunCamera_Control_CS : public engine::Component {
 public:
  static constexpr float kMinFieldOfView = 5;
  static constexpr float kMaxFieldOfView = 50;

  engine::Ref<engine::Camera> mainCamera;  // the orbit camera; must be set
  engine::Ref<engine::Camera> gunCamera;   // the camera on this object when not set
  std::string reticleName = "Reticle";
  engine::Ref<engine::Image> reticleImage;
  TouchDrag drag;

  static void Reflect(engine::TypeBuilder<GunCamera_Control_CS>& t);

  void Awake() override;
  void Update() override;

  void Get_ID_Script(Tank_Identity* identity);
  void GunCam_On() { Switch(true); }
  void GunCam_Off() { Switch(false); }

 private:
  void Switch(bool gunSight);
  void Zoom_Input();
};

}  // namespace vehicle
