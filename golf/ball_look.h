// BallLook: puts the ball look chosen in the shop on the golf ball — the
// sprite's tint and the trail's colours — at its first frame, after the
// background theme has tinted the ball at set-up. The free look leaves the
// theme's colours.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace golf {

class BallLook : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<BallLook>&) {}
  void Start() override;
};

}  // namespace golf
