// Camera_Zoom_CS: the orbit camera on its pivot's local X axis. Drags of
// "Zoom_Press" choose the distance; an obstacle seen between pivot and camera
// for a moment pulls it in until the view is clear. Every frame it also keeps
// in front of the drawn static geometry between the tank and where it would be,
// so a wall lower than the pivot never fills the view. Removes itself on AI tanks.
#pragma once

#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/math/vector3.h"
#include "vehicle/camera_touch_drag.h"
#include "vehicle/tank_layers.h"

namespace engine {
class AudioListener;
class Camera;
}  // namespace engine

namespace vehicle {

class Tank_Identity;

class Camera_Zoom_CS : public engine::Component {
 public:
  static constexpr float kMinDistance = 3;
  static constexpr float kMaxDistance = 20;
  static constexpr float kEngageSeconds = 0.25f;
  static constexpr float kClearPullInSpeed = 120;  // units per second, in front of a wall that comes between

  engine::Ref<engine::Camera> mainCamera;  // the camera on this object when not set
  bool useAutoZoom = true;
  bool useDemoCamera = false;  // set by the pivot in showcase mode
  engine::Ref<engine::Transform> thisTransform;
  engine::Ref<engine::Transform> parentTransform;
  engine::Ref<engine::Transform> rootTransform;
  engine::Ref<engine::AudioListener> thisAudioListener;
  float posX = 0;
  float targetPosX = 0;
  int layerMask = kCastMask;
  float storedPosX = 0;
  bool isAutoZooming = false;
  float hitCount = 0;
  TouchDrag drag;
  float zoomSpeed = 40;
  float rayExtensionDist = 2;
  float marginDist = 1;
  float clearPosX = 0;  // the distance clear of static geometry, as the camera follows it

  // The fields in their order, for this class and its networked twin, which has no demonstration camera.
  template <class C>
  static void Reflect_Fields(engine::TypeBuilder<C>& t) {
    t.field("mainCamera", &C::mainCamera).field("useAutoZoom", &C::useAutoZoom);
    if constexpr (requires { &C::useDemoCamera; }) t.field("useDemoCamera", &C::useDemoCamera);
    t.field("thisTransform", &C::thisTransform)
        .field("parentTransform", &C::parentTransform)
        .field("rootTransform", &C::rootTransform)
        .field("thisAudioListener", &C::thisAudioListener)
        .field("posX", &C::posX)
        .field("targetPosX", &C::targetPosX)
        .field("layerMask", &C::layerMask)
        .field("storedPosX", &C::storedPosX)
        .field("isAutoZooming", &C::isAutoZooming)
        .field("hitCount", &C::hitCount)
        .field("drag", &C::drag)
        .field("zoomSpeed", &C::zoomSpeed)
        .field("rayExtensionDist", &C::rayExtensionDist)
        .field("marginDist", &C::marginDist)
        .field("clearPosX", &C::clearPosX);
  }
  static void Reflect(engine::TypeBuilder<Camera_Zoom_CS>& t);

  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  // Half the diagonal of the camera's near plane: a sphere this big around the camera holds
  // everything it could clip, so a cast of it finds where the view would cut into a wall.
  static float Clearance_Radius(const engine::Camera& camera);

  void Get_ID_Script(Tank_Identity* identity);
  void Pause(bool isPaused) { SetEnabled(!isPaused); }

 private:
  void Setup();
  void Zoom_Input();
  void Auto_Zoom();
  void Move_Camera();
  // Where the player's distance puts the camera, on the pivot's X axis.
  engine::Vector3 Wanted_Local() const { return {posX, restLocal_.y, restLocal_.z}; }
  // The camera at posX, or nearer, in front of the static geometry between the tank and there.
  void Place_Camera();
  // How far out along the pivot's X axis, up to posX, the camera has no drawn static geometry
  // between the tank (the hull's centre, below the pivot) and it.
  float Clear_Distance() const;

  engine::Vector3 restLocal_;  // the camera's place on its pivot at set-up
};

}  // namespace vehicle
