// Camera: perspective or orthographic view of the scene, its viewport on the Screen and the
// point conversions game code uses (world, viewport, screen pixels, rays). Read by the render system.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/render/rect_codec.h"

namespace engine {

class Camera : public Component {
 public:
  bool orthographic = false;
  float orthographicSize = 5;  // half the visible height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Rect rect{0, 0, 1, 1};  // normalized viewport on the screen
  float depth = 0;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  int cullingMask = -1;

  static void Reflect(TypeBuilder<Camera>& t) {
    t.field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("rect", &Camera::rect)
        .field("depth", &Camera::depth)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask);
  }

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();
  // Every enabled camera on an active object, in the order they were enabled (empty without a RenderSystem).
  static const std::vector<Camera*>& allCameras();

  // The viewport in screen pixels and its width / height.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // View space keeps our left-handed axes: the camera looks along its +Z.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // Screen points are pixels from the bottom-left of the screen, viewport points 0 … 1 over the
  // camera's rect; z is always the depth along the camera's forward axis.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // Rays start on the near plane.
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
