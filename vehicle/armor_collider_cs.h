// Armor_Collider_CS: a hidden trigger collider on a tank that multiplies the
// damage of shells striking it (shells meet it through their look-ahead ray).
#pragma once

#include "platform/core/type_builder.h"

namespace vehicle {

class Armor_Collider_CS : public engine::Component {
 public:
  float damageMultiplier = 1;

  static void Reflect(engine::TypeBuilder<Armor_Collider_CS>& t) {
    t.field("damageMultiplier", &Armor_Collider_CS::damageMultiplier);
  }
  void Awake() override;
};

}  // namespace vehicle
