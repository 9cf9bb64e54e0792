// Versus_Bullet_Nav_CS: the networked shell, flown by the server.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"

namespace versus {

class Versus_Spawner_CS;

class Versus_Bullet_Nav_CS : public engine::Component {
 public:
  float attackForce = 0;
  engine::Ref<Versus_Spawner_CS> spawnerScript;

  static void Reflect(engine::TypeBuilder<Versus_Bullet_Nav_CS>& t) { t.field("attackForce", &Versus_Bullet_Nav_CS::attackForce); }
};

}  // namespace versus
