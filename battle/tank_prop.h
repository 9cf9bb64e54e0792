// TankProp: the controller's record of one registered tank, shared between the
// team list and the tank's identity, which hands it to the tank's parts.
#pragma once

#include "platform/core/ref.h"
#include "vehicle/tank_contract.h"

namespace battle {

class AI_Control_CS;

class TankProp : public vehicle::Tank_Record {
 public:
  // Empty for a player-driven tank.
  engine::Ref<AI_Control_CS> aiScript;
};

}  // namespace battle
