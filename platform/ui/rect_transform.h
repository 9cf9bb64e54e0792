// RectTransform: the layout of a user-interface element — anchors in its parent's rectangle, pivot
// and size. The object's Transform stays the truth for its position, so under a screen-space canvas
// world positions are screen pixels; when the canvas changes size (screen, scale) every element is
// moved to keep its anchored position, so an element anchored to a corner stays in that corner.
// Read by UISystem hit tests and the backend.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  static void Reflect(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta);
  }

  // The element's rectangle in its own local units, relative to its pivot.
  Rect rect() const;
  // The pivot relative to the anchors' reference point in the parent (local x, y).
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // The rectangle in screen pixels (origin bottom-left), through the parents and the canvas scale.
  Rect ScreenRect() const;
  // Moves the pivot to this screen pixel.
  void SetScreenPosition(Vector2 pixel);
  // The canvas this element is drawn on (nearest up the tree), or null.
  Canvas* canvas() const;
};

// For Canvas::Refresh: the canvas (in its own units) went from size before to after.
void RelayoutCanvas(GameObject& canvas, Vector2 before, Vector2 after);

}  // namespace engine
