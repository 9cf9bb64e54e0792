// Light: a directional or point light for the window backend; state only when headless.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/color.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1 };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
  float range = 10;  // point lights
  bool shadows = false;

  static void Reflect(TypeBuilder<Light>& t) {
    t.field("lightType", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("shadows", &Light::shadows);
  }
};

}  // namespace engine
