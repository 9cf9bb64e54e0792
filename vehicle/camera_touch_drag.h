// TouchDrag: follows the touch that pressed a virtual button (the newest one at
// the press) while the button is held. The tank cameras' drag inputs share it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/type_builder.h"
#include "platform/math/vector2.h"

namespace vehicle {

struct TouchDrag {
  bool isButtonDown = false;
  int fingerID = 0;
  engine::Vector2 previousTouchPos;

  static void Reflect(engine::StructBuilder<TouchDrag>& b) {
    b.field("isButtonDown", &TouchDrag::isButtonDown)
        .field("fingerID", &TouchDrag::fingerID)
        .field("previousTouchPos", &TouchDrag::previousTouchPos);
  }

  // The movement since the last frame while the button is held on a touch that
  // still exists; nothing on the press, the release, or a vanished touch.
  std::optional<engine::Vector2> Step(std::string_view button);
};

}  // namespace vehicle
