// Graphic: the base of drawn user-interface elements (Text, Image) — tint colour and whether it
// takes touches. UISystem hit tests raycast targets; the backend draws them.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  template <class G>
  static void ReflectGraphic(TypeBuilder<G>& t) {
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
  }

  RectTransform* rectTransform() const;
};

}  // namespace engine
