// TankProp: the controller's record of one registered tank, shared between the
// team list and the tank's identity, which hands it to the tank's parts.
#pragma once

#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace engine {
class Rigidbody;
}

namespace battle {

class TankProp {
 public:
  engine::Ref<engine::Transform> bodyTransform;
  engine::Ref<engine::Rigidbody> bodyRigidbody;
  float aiUpperOffset = 0;
};

}  // namespace battle
