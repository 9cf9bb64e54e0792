// Versus_TankProp: the networked controller's record of one registered tank,
// shared between its team list and the tank's identity.
#pragma once

#include "platform/core/ref.h"
#include "vehicle/tank_contract.h"

namespace versus {

class Versus_AI_Control_CS;

class Versus_TankProp : public vehicle::Tank_Record {
 public:
  // Empty for a player-driven tank.
  engine::Ref<Versus_AI_Control_CS> aiScript;
};

}  // namespace versus
