// What a shell does to what it strikes: the angle factor and the damage,
// shared by the single-player and networked shells.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "vehicle/armor_collider_cs.h"

namespace vehicle {

// 1 for a shell driving straight into a face, 0 for a grazing one.
float ImpactFactor(const engine::Vector3& velocity, const engine::Vector3& hitNormal);

float ShellDamage(float attackForce, const engine::Vector3& velocity, const engine::Vector3& hitNormal,
                  float armourMultiplier);

// The tank whose collider `struck` is takes the shell's damage through its
// damage part of type Damage; true when that destroyed it.
template <class Damage>
bool Strike(engine::Transform* struck, float attackForce, const engine::Vector3& velocity,
            const engine::Vector3& hitNormal) {
  if (!struck) return false;
  auto* damage = struck->root()->gameObject().GetComponent<Damage>();
  if (!damage) return false;
  const auto* armour = struck->gameObject().GetComponent<Armor_Collider_CS>();
  return damage->Get_Damage(ShellDamage(attackForce, velocity, hitNormal, armour ? armour->damageMultiplier : 1.0f));
}

// The team of the tank whose collider `struck` is, or -1.
int StruckTeam(const engine::Transform* struck);

}  // namespace vehicle
