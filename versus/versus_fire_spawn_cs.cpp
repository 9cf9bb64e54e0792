/*
 * Turns a fire order into a CmdFire call with the shell's start position, rotation and velocity,
 * all read from the muzzle's transform at that moment.
 */
#include "versus/versus_fire_spawn_cs.h"

#include "versus/versus_id_control_cs.h"

namespace versus {

void Versus_Fire_Spawn_CS::Reflect(engine::TypeBuilder<Versus_Fire_Spawn_CS>& t) {
  using C = Versus_Fire_Spawn_CS;
  t.field("firePrefab", &C::firePrefab)
      .field("bulletPrefab", &C::bulletPrefab)
      .field("attackForce", &C::attackForce)
      .field("bulletVelocity", &C::bulletVelocity)
      .field("spawnOffset", &C::spawnOffset)
      .field("thisTransform", &C::thisTransform)
      .field("idScript", &C::idScript)
      .message("Get_ID_Script", &C::Get_ID_Script);
}

void Versus_Fire_Spawn_CS::Get_ID_Script(Versus_ID_Control_CS* identity) {
  // Stored before the null test, so a null identity replaces the old one and Start_Fire then does
  // nothing.
  idScript = identity;
  if (!identity) return;
  identity->fireScript = this;
  attackForce = identity->attackForce;
  bulletVelocity = identity->bulletVelocity;
}

void Versus_Fire_Spawn_CS::Start_Fire() {
  if (!bulletPrefab || !idScript) return;
  const engine::Transform& muzzle = transform();
  // The start point is shifted by spawnOffset along the same forward axis that the velocity
  // follows.
  idScript->CmdFire(muzzle.position() + muzzle.forward() * spawnOffset, muzzle.rotation(),
                    muzzle.forward() * bulletVelocity);
}

}  // namespace versus
