// A tank's durability rules: damage and recovery within 0 … start, the smoke
// threshold, the roll-over test and the floating text. Shared with the networked damage.
#pragma once

#include <string>

#include "platform/math/quaternion.h"

namespace vehicle {

struct DamageOutcome {
  float durability;
  bool destroyed;
};

DamageOutcome ApplyDamage(float durability, float damage, float initialDurability);
float ApplyRecovery(float durability, float recovery, float initialDurability);

// Badly hit: below this fraction of the start the tank smokes.
bool IsBadlyHit(float durability, float initialDurability, float dyingRate);

// The hull's roll (local Z Euler angle) has gone past 90° either way.
bool IsRolledOver(float rollDegrees);
// The same answer for the hull's local rotation, read off its up axis; the Euler angles are
// worked out only for a hull lying almost exactly on its side or standing nearly on end.
bool IsRolledOver(const engine::Quaternion& localRotation);

// "150/300": up to 7 significant digits, no trailing zeros.
std::string DurabilityText(float durability, float initialDurability);

}  // namespace vehicle
