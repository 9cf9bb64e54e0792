/*
 * Flies a shell and resolves its impact once. Two paths lead to Hit: a ray in FixedUpdate that
 * looks one physics step ahead, and a contact in OnCollisionEnter. The ray only records what it
 * found, and the following FixedUpdate moves the shell there and calls Hit. Both paths hand over
 * through hitTransform, hitNormal and impactVelocity, and isLiving shuts out whichever comes
 * second.
 */
#include "vehicle/bullet_nav_cs.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/damage_control_cs.h"
#include "vehicle/shell_impact.h"
#include "vehicle/tank_contract.h"

namespace vehicle {

void Bullet_Nav_CS::Reflect(engine::TypeBuilder<Bullet_Nav_CS>& t) {
  t.field("lifeTime", &Bullet_Nav_CS::lifeTime)
      .field("brokenObject", &Bullet_Nav_CS::brokenObject)
      .field("thisRigidbody", &Bullet_Nav_CS::thisRigidbody)
      .field("attackForce", &Bullet_Nav_CS::attackForce)
      .field("isLiving", &Bullet_Nav_CS::isLiving)
      .field("hasDetected", &Bullet_Nav_CS::hasDetected)
      .field("layerMask", &Bullet_Nav_CS::layerMask)
      .field("nextPos", &Bullet_Nav_CS::nextPos)
      .field("hitTransform", &Bullet_Nav_CS::hitTransform)
      .field("hitNormal", &Bullet_Nav_CS::hitNormal)
      .field("impactVelocity", &Bullet_Nav_CS::impactVelocity);
}

void Bullet_Nav_CS::Awake() {
  if (!thisRigidbody) thisRigidbody = GetComponent<engine::Rigidbody>();
  // Limits the flight of a shell that strikes nothing.
  engine::Destroy(&gameObject(), lifeTime);
}

void Bullet_Nav_CS::FixedUpdate() {
  if (!isLiving || !thisRigidbody) return;
  const engine::Vector3 velocity = thisRigidbody->velocity();
  const engine::Vector3 position = thisRigidbody->position();
  // A zero velocity has no direction to face, so the last rotation stays.
  if (velocity.sqrMagnitude() > 0) thisRigidbody->SetRotation(engine::Quaternion::LookRotation(velocity));
  if (hasDetected) {
    thisRigidbody->SetPosition(nextPos);
    // Hit places its effects at the transform's position, so the transform is moved along with the
    // body.
    transform().SetPosition(nextPos);
    Hit();
    return;
  }
  engine::RaycastHit hit;
  // The ray covers one step of travel: 500 units per second at 0.02 s reaches 10 units.
  const float reach = velocity.magnitude() * engine::Time::fixedDeltaTime();
  if (reach > 0 && engine::Physics::Raycast(position, velocity.normalized(), hit, reach, layerMask)) {
    nextPos = hit.point;
    hitTransform = &hit.collider->transform();
    hitNormal = hit.normal;
    impactVelocity = velocity;
    hasDetected = true;
  }
}

void Bullet_Nav_CS::OnCollisionEnter(const engine::Collision& collision) {
  if (!isLiving) return;
  if (collision.collider()) hitTransform = &collision.collider()->transform();
  if (collision.contactCount() > 0) hitNormal = collision.GetContact(0).normal;
  // After a detection the velocity stored by the ray is kept, as it predates the contact.
  if (!hasDetected) impactVelocity = collision.relativeVelocity;
  Hit();
}

void Bullet_Nav_CS::Hit() {
  isLiving = false;
  if (brokenObject) engine::Instantiate(brokenObject, transform().position(), engine::Quaternion::identity());
  Play_Effect_Sound(Impact_Sound<Damage_Control_CS>(hitTransform.get()), transform().position());
  Credit_Shooter(spawnerScript.get(), hitTransform.get(),
                 Strike<Damage_Control_CS>(hitTransform.get(), attackForce, impactVelocity, hitNormal));
  engine::Destroy(&gameObject());
}

}  // namespace vehicle
