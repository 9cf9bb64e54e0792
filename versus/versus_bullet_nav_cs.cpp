/*
 * Lets the shell detect hits only on the serving machine, and turns a hit into a spawned effect,
 * damage and credit for the shooter. Hit reads hitTransform, hitNormal and impactVelocity, so
 * these must be filled in before it runs.
 */
#include "versus/versus_bullet_nav_cs.h"

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/net/net_system.h"
#include "vehicle/shell_impact.h"
#include "vehicle/tank_contract.h"
#include "versus/serving.h"
#include "versus/versus_damage_control_cs.h"
#include "versus/versus_impact_sound_cs.h"

namespace versus {

void Versus_Bullet_Nav_CS::Reflect(engine::TypeBuilder<Versus_Bullet_Nav_CS>& t) {
  using C = Versus_Bullet_Nav_CS;
  t.field("lifeTime", &C::lifeTime)
      .field("brokenObject", &C::brokenObject)
      .field("thisRigidbody", &C::thisRigidbody)
      .field("attackForce", &C::attackForce)
      .field("isLiving", &C::isLiving)
      .field("hasDetected", &C::hasDetected)
      .field("layerMask", &C::layerMask)
      .field("nextPos", &C::nextPos)
      .field("hitTransform", &C::hitTransform)
      .field("hitNormal", &C::hitNormal)
      .field("impactVelocity", &C::impactVelocity);
}

// Clients neither cast nor collide the shell; the server's copy decides the hit.
void Versus_Bullet_Nav_CS::FixedUpdate() {
  if (Serving()) Bullet_Nav_CS::FixedUpdate();
}

void Versus_Bullet_Nav_CS::OnCollisionEnter(const engine::Collision& collision) {
  if (Serving()) Bullet_Nav_CS::OnCollisionEnter(collision);
}

void Versus_Bullet_Nav_CS::Hit() {
  // Cleared first, so anything the strike sets off finds the shell already spent.
  isLiving = false;
  // The effect is optional: without a template, or if no object comes of it, the strike below
  // still happens.
  if (brokenObject)
    if (engine::GameObject* effect = engine::Instantiate(brokenObject, transform().position(), engine::Quaternion::identity())) {
      // Decided before the strike: a killing hit sounds as armour, as in the single-player battle.
      if (auto* sound = effect->GetComponent<Versus_Impact_Sound_CS>())
        sound->armour = vehicle::Impact_Sound<Versus_Damage_Control_CS>(hitTransform.get()) == vehicle::kArmourHitSound;
      // Spawned after the armour flag is set, so the effect enters the network with its sound
      // already chosen.
      net::NetSystem::Current()->Spawn(effect);
    }
  // Strike is an argument of this call, so the damage is done before the credit is worked out from
  // its result.
  vehicle::Credit_Shooter(
      spawnerScript.get(), hitTransform.get(),
      vehicle::Strike<Versus_Damage_Control_CS>(hitTransform.get(), attackForce, impactVelocity, hitNormal));
  // Comes last because the steps above still read this shell's position, spawner and hit data.
  engine::Destroy(&gameObject());
}

}  // namespace versus
