/*
 * Converts points between world, viewport and screen space, and finds the cameras in use. OnEnable
 * and OnDisable add and remove a camera in the current RenderSystem's list, which main() and
 * allCameras() read. Conversions between world and screen pass through viewport space, 0 to 1
 * across the view, with z carrying the view depth. HalfExtent and pixelRect supply the same scale
 * in both directions.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/render/render_system.h"

namespace engine {
namespace {

const std::vector<Camera*>& Enabled() {
  // Static because a reference to it is returned and has to outlive the call.
  static const std::vector<Camera*> none;
  RenderSystem* rs = RenderSystem::Current();
  return rs ? rs->cameras() : none;
}

Camera* FindMainCamera(const std::vector<Camera*>& enabled) {
  for (Camera* c : enabled)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  // Cameras of a scene being placed are set up in tree order; look through the tree for one
  // whose own set-up has not run yet. Outside that, every live camera is in the list.
  if (!Engine::Get().waking()) return nullptr;
  for (GameObject* o : GameObject::FindGameObjectsWithTag("MainCamera"))
    if (auto* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
  return nullptr;
}

}  // namespace

Camera* Camera::main() { return FindMainCamera(Enabled()); }

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Track(*this);
}
void Camera::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Untrack(*this);
}

Rect Camera::pixelRect() const {
  const float w = float(Screen::width()), h = float(Screen::height());
  // Both edges are clamped rather than the width, so a rect partly off screen is cut, not shifted:
  // x -0.5 with width 1 on an 800-pixel screen covers pixels 0 to 400.
  const float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
  const float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f), y1 = std::clamp(rect.y + rect.height, 0.f, 1.f);
  return {x0 * w, y0 * h, std::max(0.f, x1 - x0) * w, std::max(0.f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

float Camera::aspect() const {
  const Rect r = pixelRect();
  // A collapsed viewport still answers a usable aspect rather than a division by zero.
  return r.height > 0 && r.width > 0 ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::WorldToCamera(transform().position(), transform().rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    // orthographicSize is half the height: 5 at an aspect of 2 shows 20 by 10 units.
    const float h = orthographicSize, w = h * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// Half the visible extent at a view depth: orthographic cameras ignore the depth.
static Vector2 HalfExtent(const Camera& c, float depth) {
  // The field of view is vertical: 90 degrees at depth 10 gives a half height of 10.
  const float h = c.orthographic ? c.orthographicSize : depth * Mathf::Tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad);
  return {h * c.aspect(), h};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  // Undoes the position, then the rotation; the transform's scale plays no part.
  const Vector3 v = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
  const Vector2 half = HalfExtent(*this, v.z);
  // A point on the camera's own plane has no perspective projection; put it at the centre.
  if (half.x == 0 || half.y == 0) return {0.5f, 0.5f, v.z};
  // The left edge maps to 0 and the right to 1. Behind a perspective camera the extent is
  // negative, so the point comes out mirrored, and callers must check that z is positive.
  return {0.5f + 0.5f * v.x / half.x, 0.5f + 0.5f * v.y / half.y, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector2 half = HalfExtent(*this, viewport.z);
  const Vector3 v{(viewport.x * 2 - 1) * half.x, (viewport.y * 2 - 1) * half.y, viewport.z};
  return transform().position() + transform().rotation() * v;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const Rect r = pixelRect();
  // A collapsed viewport answers its centre.
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0.5f, r.height > 0 ? (screen.y - r.y) / r.height : 0.5f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
// z must hold the wanted depth: with 0, a perspective camera has no extent and each screen point
// lands on the camera's own position.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return Ray(onNear, transform().forward());
  // Runs from the camera through the point on the near plane, so nearClipPlane must not be 0, or
  // the direction has no length.
  return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
