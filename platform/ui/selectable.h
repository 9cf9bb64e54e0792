// Selectable: the base of elements that take presses (Button, Slider, Toggle). UISystem sends them
// the pointer's press, drag and release once it has hit-tested the canvases.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/vector2.h"

namespace engine {

class RectTransform;

class Selectable : public Component {
 public:
  bool interactable = true;

  template <class S>
  static void ReflectSelectable(TypeBuilder<S>& t) { t.field("interactable", &Selectable::interactable); }

  // Takes presses now: enabled, interactable, on an active object.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  RectTransform* rectTransform() const;

  // Pointer at screen pixels; called by UISystem only on an interactable element.
  virtual void OnPointerDown(Vector2 pixel) {}
  virtual void OnDrag(Vector2 pixel) {}
  // Released over the element it was pressed on.
  virtual void OnPointerClick(Vector2 pixel) {}
};

}  // namespace engine
