// What a shell does to what it strikes: the angle factor and the damage,
// shared by the single-player and networked shells.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "vehicle/armor_collider_cs.h"
#include "vehicle/effect_sound.h"
#include "vehicle/tank_contract.h"

namespace vehicle {

// 1 for a shell driving straight into a face, 0 for a grazing one.
float ImpactFactor(const engine::Vector3& velocity, const engine::Vector3& hitNormal);

float ShellDamage(float attackForce, const engine::Vector3& velocity, const engine::Vector3& hitNormal,
                  float armourMultiplier);

// What one shell did to the tank it struck.
struct Strike_Outcome {
  float removed = 0;  // durability actually taken off: no more than the tank had left
  bool destroyed = false;
  // The tank took the shell; an immune or already dying tank, or a grazing shell, did not.
  bool Hit() const { return removed > 0 || destroyed; }
};

// What the shell's impact sounds like: armour when it struck a tank that still takes damage
// (an enabled part of type Damage on its root; a networked wreck keeps its part switched off),
// the ground otherwise.
template <class Damage>
const char* Impact_Sound(engine::Transform* struck) {
  const auto* damage = struck ? struck->root()->gameObject().GetComponent<Damage>() : nullptr;
  return damage && damage->enabled() ? kArmourHitSound : kGroundHitSound;
}

// The tank whose collider `struck` is takes the shell's damage through its
// damage part of type Damage.
template <class Damage>
Strike_Outcome Strike(engine::Transform* struck, float attackForce, const engine::Vector3& velocity,
                      const engine::Vector3& hitNormal) {
  if (!struck) return {};
  auto* damage = struck->root()->gameObject().GetComponent<Damage>();
  if (!damage) return {};
  const auto* armour = struck->gameObject().GetComponent<Armor_Collider_CS>();
  const float before = damage->durability;
  Strike_Outcome outcome;
  outcome.destroyed =
      damage->Get_Damage(ShellDamage(attackForce, velocity, hitNormal, armour ? armour->damageMultiplier : 1.0f));
  outcome.removed = before - damage->durability;
  return outcome;
}

// The team of the tank whose collider `struck` is, or -1.
int StruckTeam(const engine::Transform* struck);

// Tells the slot that fired the shell (none for a tank placed in the scene) what it did to
// the tank whose collider `struck` is.
void Credit_Shooter(Kill_Ledger* shooter, const engine::Transform* struck, const Strike_Outcome& outcome);

}  // namespace vehicle
