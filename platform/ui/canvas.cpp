/*
 * Sizes a canvas in its own units and keeps a root screen-space canvas centred on the screen at
 * its scale. Refresh compares the present size with laidOutSize_ and has the elements moved when
 * they differ; nested and world-space canvases are left alone.
 */
#include "platform/ui/canvas.h"

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace engine {

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::scaleFactor() const {
  const auto* scaler = GetComponent<CanvasScaler>();
  return scaler ? scaler->scaleFactor() : 1.f;
}

Vector2 Canvas::size() const {
  if (isScreenSpace() && isRootCanvas()) {
    // A 1600 by 1200 screen at scale 2 gives an 800 by 600 canvas.
    const float s = scaleFactor();
    return {float(Screen::width()) / s, float(Screen::height()) / s};
  }
  const auto* rt = GetComponent<RectTransform>();
  return rt ? rt->sizeDelta : Vector2::zero();
}

void Canvas::Refresh() {
  if (!isScreenSpace() || !isRootCanvas()) return;
  Transform& t = transform();
  const Vector3 centre{float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f, 0};
  const float s = scaleFactor();
  // Only touch the transform when the screen or the scale changed, so children keep cached matrices.
  if ((t.position() - centre).sqrMagnitude() > 0) t.SetPosition(centre);
  if (t.rotation() != Quaternion::identity()) t.SetRotation(Quaternion::identity());
  if (t.localScale() != Vector3{s, s, s}) t.SetLocalScale({s, s, s});

  const Vector2 now = size();
  // With a scaler that follows the screen, the starting size is its reference, so the test below
  // can move elements on this very call. Otherwise it equals the present size and nothing moves.
  if (laidOutSize_ == Vector2::zero()) {
    const auto* scaler = GetComponent<CanvasScaler>();
    laidOutSize_ = scaler && scaler->followsScreen() ? scaler->referenceResolution : now;
  }
  if (now != laidOutSize_) {
    RelayoutCanvas(gameObject(), laidOutSize_, now);
    laidOutSize_ = now;
  }
}

}  // namespace engine
