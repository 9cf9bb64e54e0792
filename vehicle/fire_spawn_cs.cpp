/*
 * Produces a shot at the muzzle in two independent parts: Flash for what is seen and heard, Fire
 * for the shell itself. Fire is a routine, so the caller has to start it; it hands attackForce and
 * the ledger to the shell, then waits for a physics step before giving it speed.
 */
#include "vehicle/fire_spawn_cs.h"

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/bullet_nav_cs.h"
#include "vehicle/effect_sound.h"
#include "vehicle/tank_contract.h"

namespace vehicle {

void Fire_Spawn_CS::Reflect(engine::TypeBuilder<Fire_Spawn_CS>& t) {
  Reflect_Fields(t);
  t.message("Get_ID_Script", &Fire_Spawn_CS::Get_ID_Script);
}

void Fire_Spawn_CS::Get_ID_Script(Tank_Identity* identity) { spawnerScript = identity->Ledger(); }

void Fire_Spawn_CS::Flash() {
  engine::Transform& muzzle = transform();
  // Parented to the muzzle, so the flash moves with it.
  if (firePrefab) engine::Instantiate(firePrefab, muzzle.position(), muzzle.rotation(), &muzzle);
  Play_Effect_Sound(kShotSound, muzzle.position());
}

engine::Routine Fire_Spawn_CS::Fire() {
  engine::Transform& muzzle = transform();
  if (!bulletPrefab) co_return;
  engine::GameObject* shell =
      engine::Instantiate(bulletPrefab, muzzle.position() + muzzle.forward() * spawnOffset, muzzle.rotation());
  if (!shell) co_return;
  if (auto* nav = shell->GetComponent<Bullet_Nav_CS>()) {
    nav->attackForce = attackForce;
    nav->spawnerScript = spawnerScript;
  }
  // The shell keeps the bore's direction at the moment of the shot.
  const engine::Vector3 velocity = muzzle.forward() * bulletVelocity;
  engine::Ref<engine::Rigidbody> body = shell->GetComponent<engine::Rigidbody>();
  co_await engine::WaitForFixedUpdate{};
  // The shell may be gone after the wait, hence the check.
  if (body) body->SetVelocity(velocity);
}

}  // namespace vehicle
