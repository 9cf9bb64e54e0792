// Shadow and Outline: text and image effects with a colour and a pixel offset. The battle
// messages recolour them.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace engine {

// What both effects carry; neither is the other, so GetComponent<Shadow> never finds an Outline.
class UIEffect : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};
  bool useGraphicAlpha = true;

  template <class S>
  static void ReflectEffect(TypeBuilder<S>& t) {
    t.field("effectColor", &UIEffect::effectColor)
        .field("effectDistance", &UIEffect::effectDistance)
        .field("useGraphicAlpha", &UIEffect::useGraphicAlpha);
  }
};

class Shadow : public UIEffect {
 public:
  static void Reflect(TypeBuilder<Shadow>& t) { ReflectEffect(t); }
};

// Drawn in four directions around the element.
class Outline : public UIEffect {
 public:
  static void Reflect(TypeBuilder<Outline>& t) { ReflectEffect(t); }
};

}  // namespace engine
