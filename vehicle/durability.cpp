#include "vehicle/durability.h"

#include <cstdio>

#include "platform/math/mathf.h"

namespace vehicle {

namespace M = engine::Mathf;

DamageOutcome ApplyDamage(float durability, float damage, float initialDurability) {
  const float left = M::Clamp(durability - damage, 0, initialDurability);
  return {left, left <= 0};
}

float ApplyRecovery(float durability, float recovery, float initialDurability) {
  return M::Clamp(durability + recovery, 0, initialDurability);
}

bool IsBadlyHit(float durability, float initialDurability, float dyingRate) {
  return durability < initialDurability * dyingRate;
}

bool IsRolledOver(float rollDegrees) { return M::Abs(M::DeltaAngle(0, rollDegrees)) > 90; }

std::string DurabilityText(float durability, float initialDurability) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7g/%.7g", durability, initialDurability);
  return buffer;
}

}  // namespace vehicle
