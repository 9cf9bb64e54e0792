// UISystem: the pointer ("Fire1" and its position) against the screen-space canvases, and every
// touch against the on-screen virtual buttons (TouchRouter). It runs in the input step (4), right
// after the InputSystem, so every Update already sees this frame's clicks and button edges.
// Hit tests go top-most canvas first, and within one the last drawn element first.
#pragma once

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/ui/selectable.h"
#include "platform/ui/touch_router.h"

namespace engine {

class UISystem : public EngineSystem {
 public:
  void UpdateInput() override;

  // The pointer is held or went down or up this frame over a raycast target of an active canvas:
  // game code ignores such touches.
  bool PointerOverUI() const { return pointerOverUI_; }
  // The element that takes touches at this pixel (a raycast-target Graphic or a Selectable), or null.
  static Component* HitTest(Vector2 pixel);
  // The Selectable that element belongs to (itself or its nearest parent with one), or null.
  static Selectable* SelectableAt(Vector2 pixel);
  // The newest open modal popup (PopupPanel::modal), or null: it takes every touch of its canvas
  // and those beneath, and the UI pass dims what it covers.
  static const GameObject* ModalPopup();
  // A modal popup is open and `o` is neither on it nor on a canvas drawn above it, so `o` takes no
  // key either (a shortcut button, or with null a key's virtual button, which sits on no canvas).
  static bool CoveredByModal(const GameObject* o);

  void OnSceneUnloaded() override;

 private:
  TouchRouter router_;
  Ref<Selectable> pressed_;
  bool pointerOverUI_ = false;
};

// The UISystem of the running engine, or null (tests without one, tools).
UISystem* CurrentUISystem();

}  // namespace engine
