// Canvas: the root of a user-interface tree. A screen-space canvas drives its own transform so that
// world positions below it are screen pixels (scaled by its CanvasScaler). Read by UISystem and the backend.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/math/vector2.h"
#include "platform/render/camera.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;  // higher is drawn on top and hit first
  Ref<Camera> worldCamera;  // ScreenSpaceCamera: laid out like an overlay, drawn by this camera

  static void Reflect(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("worldCamera", &Canvas::worldCamera);
  }

  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  // Not inside another canvas: root canvases lay themselves out on the screen.
  bool isRootCanvas() const;
  // From the CanvasScaler on the same object, else 1.
  float scaleFactor() const;
  // The canvas size in its own (reference) units.
  Vector2 size() const;
  // Places a root screen-space canvas over the screen at its scale (cheap; called before layout reads).
  // When its size changed since the last call, its elements keep their anchored positions; the
  // first call takes a scaled canvas's elements as placed for its reference resolution.
  void Refresh();

  void Awake() override { Refresh(); }
  void OnEnable() override { Refresh(); }

 private:
  Vector2 laidOutSize_{};  // the size its elements are placed for; zero before the first Refresh
};

}  // namespace engine
