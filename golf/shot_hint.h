// ShotHint: tells a new player how to shoot. Its text shows while a game is on for a
// player with no hole behind them, until the first stroke of that game; it takes no
// touch, so the drag it describes can start on it. On the golf Canvas.
#pragma once

#include "platform/core/type_builder.h"

namespace golf {

class ShotHint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hint;

  static void Reflect(engine::TypeBuilder<ShotHint>& t) { t.field("hint", &ShotHint::hint); }

  void Update() override;
};

}  // namespace golf
