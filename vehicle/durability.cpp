#include "vehicle/durability.h"

#include <cmath>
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

// The roll is the longitude of the parent's up axis seen from the hull: past 90° exactly when
// that axis points below the hull's floor. Its Y well clear of 0 leaves no rounding in doubt.
bool IsRolledOver(const engine::Quaternion& localRotation) {
  const engine::Vector3 up = engine::Quaternion::Inverse(localRotation.normalized()) * engine::Vector3::up();
  if (std::fabs(up.z) <= 0.9f && std::fabs(up.y) >= 1e-3f) return up.y < 0;
  return IsRolledOver(localRotation.eulerAngles().z);
}

std::string DurabilityText(float durability, float initialDurability) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7g/%.7g", durability, initialDurability);
  return buffer;
}

}  // namespace vehicle
