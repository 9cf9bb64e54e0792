/*
 * Binds the camera component types to names matching their classes; the names are plain literals,
 * so renaming a class leaves them unchanged.
 */
#include "vehicle/camera_registration.h"

#include "vehicle/camera_rotate_cs.h"
#include "vehicle/camera_zoom_cs.h"
#include "vehicle/gun_camera_control_cs.h"
#include "platform/core/type_builder.h"

namespace vehicle {

void RegisterCameraComponents() {
  engine::RegisterComponent<Camera_Rotate_CS>("Camera_Rotate_CS");
  engine::RegisterComponent<Camera_Zoom_CS>("Camera_Zoom_CS");
  engine::RegisterComponent<GunCamera_Control_CS>("GunCamera_Control_CS");
}

}  // namespace vehicle
