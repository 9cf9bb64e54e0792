// CoinController: one coin object that hovers and spins, and flies up when
// collected, then waits, inactive under the coin keeper, to be used again.
#pragma once

#include "platform/core/type_builder.h"

namespace Veltro {

class CoinController : public engine::Component {
 public:
  bool stop = false;

  static void Reflect(engine::TypeBuilder<CoinController>& t) {
    t.field("stop", &CoinController::stop).message("GoUp", &CoinController::GoUp);
  }

  void Awake() override;
  void GoUp();

 private:
  engine::Routine Bounce();
  engine::Routine Spin();
  engine::Routine FlyUp();
  // Moves y linearly from `from` to `to` over seconds, one step a frame; ends early on `stop` when stoppable.
  engine::Routine MoveY(float from, float to, float seconds, bool stoppable);
};

}  // namespace Veltro
