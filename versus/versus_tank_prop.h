// Versus_TankProp: the networked controller's record of one registered tank,
// shared between its team list and the tank's identity.
#pragma once

#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace engine {
class Rigidbody;
}

namespace versus {

class Versus_AI_Control_CS;

class Versus_TankProp {
 public:
  engine::Ref<engine::Transform> bodyTransform;
  engine::Ref<engine::Rigidbody> bodyRigidbody;
  float aiUpperOffset = 0;
  // Empty for a player-driven tank.
  engine::Ref<Versus_AI_Control_CS> aiScript;
};

}  // namespace versus
