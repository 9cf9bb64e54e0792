// TankProp: the controller's record of one registered tank, shared between the
// team list and the tank's identity, which hands it to the tank's parts.
#pragma once

#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace engine {
class Rigidbody;
}

namespace battle {

class AI_Control_CS;

class TankProp {
 public:
  engine::Ref<engine::Transform> bodyTransform;
  engine::Ref<engine::Rigidbody> bodyRigidbody;
  float aiUpperOffset = 0;
  // Empty for a player-driven tank.
  engine::Ref<AI_Control_CS> aiScript;
};

}  // namespace battle
