// Bullet_Nav_CS: a flying shell: nose along its flight, a one-step look-ahead ray,
// and on impact the angle-dependent damage to the tank it struck.
#pragma once

#include "platform/core/template.h"
#include "platform/core/type_builder.h"
#include "vehicle/tank_layers.h"

namespace engine {
class Rigidbody;
}

namespace vehicle {

class Kill_Ledger;

class Bullet_Nav_CS : public engine::Component {
 public:
  float lifeTime = 5;
  engine::TemplateRef brokenObject;
  engine::Ref<engine::Rigidbody> thisRigidbody;
  float attackForce = 0;
  // The firing tank's slot, credited when this shell destroys a tank.
  engine::Ref<Kill_Ledger> spawnerScript;
  bool isLiving = true;
  bool hasDetected = false;
  int layerMask = kCastMask;
  engine::Vector3 nextPos;
  engine::Ref<engine::Transform> hitTransform;
  engine::Vector3 hitNormal;
  // The velocity the shell strikes with: the solver has already deflected it by the time the impact runs.
  engine::Vector3 impactVelocity;

  static void Reflect(engine::TypeBuilder<Bullet_Nav_CS>& t);

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  virtual void Hit();
};

}  // namespace vehicle
