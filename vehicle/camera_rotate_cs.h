// Camera_Rotate_CS: the orbit camera's pivot inside the player's tank. It keeps
// its own world yaw while the tank turns, follows drags of "Camera_Press" and
// swings toward points the turret names. Removes itself on AI tanks.
#pragma once

#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/math/vector3.h"
#include "vehicle/camera_touch_drag.h"

namespace engine {
class Camera;
}

namespace vehicle {

class Tank_Identity;

class Camera_Rotate_CS : public engine::Component {
 public:
  engine::Ref<engine::Camera> mainCamera;  // found among the children when not set
  bool useDemoCamera = false;              // showcase: the pivot turns by itself
  engine::Ref<engine::Transform> thisTransform;
  float angY = 0;
  float angZ = 0;
  float targetAngY = 0;
  float rotationSensibility = 0.6f;  // degrees per pixel of drag
  float rotationSpeed = 720;         // degrees per second
  TouchDrag drag;
  float targetAngZ = 0;

  // The fields in their order, for this class and its networked twin, which has no demonstration camera.
  template <class C>
  static void Reflect_Fields(engine::TypeBuilder<C>& t) {
    t.field("mainCamera", &C::mainCamera);
    if constexpr (requires { &C::useDemoCamera; }) t.field("useDemoCamera", &C::useDemoCamera);
    t.field("thisTransform", &C::thisTransform)
        .field("angY", &C::angY)
        .field("angZ", &C::angZ)
        .field("targetAngY", &C::targetAngY)
        .field("rotationSensibility", &C::rotationSensibility)
        .field("rotationSpeed", &C::rotationSpeed)
        .field("drag", &C::drag)
        .field("targetAngZ", &C::targetAngZ);
  }
  static void Reflect(engine::TypeBuilder<Camera_Rotate_CS>& t);

  void Update() override;

  void Get_ID_Script(Tank_Identity* identity);
  void Look_At_Target(engine::Vector3 targetPos);
  void Pause(bool isPaused) { SetEnabled(!isPaused); }

 private:
  void Setup();
  void Rotate_Input();
  void Follow();
  void Demo_Turn();
};

}  // namespace vehicle
