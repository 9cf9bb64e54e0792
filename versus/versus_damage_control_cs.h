// Versus_Damage_Control_CS: the networked tank's durability, on its root.
#pragma once

#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/net/network_behaviour.h"
#include "vehicle/tank_aim_height.h"

namespace versus {

class Versus_Spawner_CS;

class Versus_Damage_Control_CS : public net::NetworkBehaviour, public vehicle::Tank_Aim_Height {
 public:
  float durability = 100;
  float aiUpperOffset = 1.5f;
  engine::Ref<Versus_Spawner_CS> spawnerScript;

  static void Reflect(engine::TypeBuilder<Versus_Damage_Control_CS>& t) { t.field("durability", &Versus_Damage_Control_CS::durability); }
  float Aim_Upper_Offset() const override { return aiUpperOffset; }
};

}  // namespace versus
