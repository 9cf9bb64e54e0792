// BackGroundScrollerController: leapfrogs three background tiles ahead of the
// camera as it pans along the course.
#pragma once

#include <vector>

#include "platform/core/type_builder.h"

namespace golf {

struct TileChain {
  int tail = 0, current = 1, head = 2;
  static void Reflect(engine::StructBuilder<TileChain>& b) {
    b.field("tail", &TileChain::tail).field("current", &TileChain::current).field("head", &TileChain::head);
  }
};

class BackGroundScrollerController : public engine::Component {
 public:
  static constexpr float Range = 120.9f;  // length of one tile's artwork

  std::vector<engine::Ref<engine::Transform>> backGround;
  TileChain chain;
  float mileStone = Range;

  static void Reflect(engine::TypeBuilder<BackGroundScrollerController>& t) {
    t.field("backGround", &BackGroundScrollerController::backGround)
        .field("chain", &BackGroundScrollerController::chain)
        .field("mileStone", &BackGroundScrollerController::mileStone);
  }

  void Awake() override;
  void Update() override;
};

}  // namespace golf
