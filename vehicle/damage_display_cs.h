// Damage_Display_CS: the floating "durability/start" text over a hit tank,
// fading out above the hull's screen position.
#pragma once

#include "platform/core/type_builder.h"

namespace engine {
class Text;
}

namespace vehicle {

class Damage_Display_CS : public engine::Component {
 public:
  float offset = 256;
  float time = 1.5f;
  engine::Ref<engine::Text> thisText;
  engine::Ref<engine::Transform> targetTransform;
  bool isPlayer = false;
  int displayingCount = 0;
  engine::Vector3 zoomScale{2, 2, 2};

  static void Reflect(engine::TypeBuilder<Damage_Display_CS>& t);

  void Awake() override;
  void Get_Damage(float durability, float initialDurability);

 private:
  // False when the text must be hidden this frame.
  bool Place();
  engine::Routine Display();
};

}  // namespace vehicle
