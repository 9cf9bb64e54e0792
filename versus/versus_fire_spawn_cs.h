// Versus_Fire_Spawn_CS: the networked tank's muzzle. It asks the server for a
// shell with the tank's CmdFire; the server makes and launches it. The flash
// (Flash) plays on every machine when the firing remote call arrives.
#pragma once

#include "platform/core/type_builder.h"
#include "vehicle/fire_spawn_cs.h"

namespace versus {

class Versus_ID_Control_CS;

class Versus_Fire_Spawn_CS : public vehicle::Fire_Spawn_CS {
 public:
  engine::Ref<engine::Transform> thisTransform;
  engine::Ref<Versus_ID_Control_CS> idScript;

  static void Reflect(engine::TypeBuilder<Versus_Fire_Spawn_CS>& t);

  void Awake() override { thisTransform = &transform(); }
  void Get_ID_Script(Versus_ID_Control_CS* identity);
  void Start_Fire();
};

}  // namespace versus
