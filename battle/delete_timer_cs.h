// Delete_Timer_CS: removes its short-lived object (effects, debris) after lifeTime seconds.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace battle {

class Delete_Timer_CS : public engine::Component {
 public:
  float lifeTime = 2;

  static void Reflect(engine::TypeBuilder<Delete_Timer_CS>& t) { t.field("lifeTime", &Delete_Timer_CS::lifeTime); }
  void Awake() override { engine::Destroy(&gameObject(), lifeTime); }
};

}  // namespace battle
