/*
 * Works out how far the angle of impact weakens a shell, and reports a strike's outcome to the
 * shooter's ledger.
 */
#include "vehicle/shell_impact.h"

#include "platform/math/mathf.h"
#include "vehicle/tank_contract.h"

namespace vehicle {

float ImpactFactor(const engine::Vector3& velocity, const engine::Vector3& hitNormal) {
  const float theta = engine::Vector3::Angle(velocity, hitNormal);
  // A head-on shell meets the normal at 180°, giving 1; at 135° the factor is sqrt(45 / 90), about
  // 0.71; at 90° it is 0.
  return engine::Mathf::Clamp01(engine::Mathf::Sqrt(engine::Mathf::Abs(90 - theta) / 90));
}

float ShellDamage(float attackForce, const engine::Vector3& velocity, const engine::Vector3& hitNormal,
                  float armourMultiplier) {
  return attackForce * ImpactFactor(velocity, hitNormal) * armourMultiplier;
}

int StruckTeam(const engine::Transform* struck) {
  const auto* identity = struck ? struck->root()->gameObject().GetComponent<Tank_Identity>() : nullptr;
  return identity ? identity->Team() : -1;
}

void Credit_Shooter(Kill_Ledger* shooter, const engine::Transform* struck, const Strike_Outcome& outcome) {
  if (!shooter) return;
  // A destroying strike earns both credits, the hit first.
  if (outcome.Hit()) shooter->Credit_Hit(outcome.removed);
  if (outcome.destroyed) shooter->Credit_Kill(StruckTeam(struck));
}

}  // namespace vehicle
