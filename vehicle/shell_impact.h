// What a shell does to what it strikes: the angle factor and the damage,
// shared by the single-player and networked shells.
#pragma once

#include "platform/math/vector3.h"

namespace vehicle {

// 1 for a shell driving straight into a face, 0 for a grazing one.
float ImpactFactor(const engine::Vector3& velocity, const engine::Vector3& hitNormal);

float ShellDamage(float attackForce, const engine::Vector3& velocity, const engine::Vector3& hitNormal,
                  float armourMultiplier);

}  // namespace vehicle
