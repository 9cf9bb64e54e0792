// BallLook: puts the ball look chosen in the shop on the golf ball at set-up —
// the sprite's tint and the trail's colours. The free look leaves the ball as
// the scene draws it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace golf {

class BallLook : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<BallLook>&) {}
  void Awake() override;
};

}  // namespace golf
