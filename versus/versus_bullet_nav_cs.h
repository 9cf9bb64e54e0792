// Versus_Bullet_Nav_CS: the networked shell. It flies, strikes and deals damage
// on the server only; clients hold a copy that the layer moves and removes.
#pragma once

#include "platform/core/type_builder.h"
#include "vehicle/bullet_nav_cs.h"

namespace versus {

class Versus_Bullet_Nav_CS : public vehicle::Bullet_Nav_CS {
 public:
  static void Reflect(engine::TypeBuilder<Versus_Bullet_Nav_CS>& t);

  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void Hit() override;
};

}  // namespace versus
