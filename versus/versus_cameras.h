// The networked tank's camera rig: orbit pivot, zoom camera and gun sight. They
// behave as the single-player rig (without its showcase mode): kept and set up
// only on the machine whose player object the tank is, removed everywhere else
// when the identity reaches them.
#pragma once

#include "platform/core/type_builder.h"
#include "vehicle/camera_rotate_cs.h"
#include "vehicle/camera_zoom_cs.h"
#include "vehicle/gun_camera_control_cs.h"

namespace versus {

class Versus_Camera_Rotate_CS : public vehicle::Camera_Rotate_CS {
 public:
  static void Reflect(engine::TypeBuilder<Versus_Camera_Rotate_CS>& t);
};

class Versus_Camera_Zoom_CS : public vehicle::Camera_Zoom_CS {
 public:
  static void Reflect(engine::TypeBuilder<Versus_Camera_Zoom_CS>& t);
};

class Versus_GunCamera_Control_CS : public vehicle::GunCamera_Control_CS {
 public:
  static void Reflect(engine::TypeBuilder<Versus_GunCamera_Control_CS>& t);
};

}  // namespace versus
