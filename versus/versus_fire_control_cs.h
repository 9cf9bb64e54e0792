// Versus_Fire_Control_CS: the networked tank's trigger and reload. The owner
// (the server for an AI tank) decides to fire, asks the server for the shell
// and reloads at once; the effects play everywhere on RpcFire_Linkage.
#pragma once

#include "platform/core/type_builder.h"
#include "vehicle/fire_control_cs.h"

namespace versus {

class Versus_ID_Control_CS;

class Versus_Fire_Control_CS : public vehicle::Fire_Control_CS {
 public:
  static void Reflect(engine::TypeBuilder<Versus_Fire_Control_CS>& t);

  void Update() override;
  void Get_ID_Script(Versus_ID_Control_CS* identity);
  void Start_Fire();
  // RpcFire_Linkage: barrel recoil, muzzle flash and the kick on the hull.
  void Fire_Linkage() { Fire_Effects(); }

 private:
  void AI_Fire() override { Start_Fire(); }
};

}  // namespace versus
