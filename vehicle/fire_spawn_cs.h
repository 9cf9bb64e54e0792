// Fire_Spawn_CS: the muzzle. Makes one shot: the muzzle flash, the shell ahead
// of the bore, and the shell's launch one physics step later.
#pragma once

#include "platform/core/template.h"
#include "platform/core/type_builder.h"

namespace vehicle {

class Kill_Ledger;
class Tank_Identity;

class Fire_Spawn_CS : public engine::Component {
 public:
  engine::TemplateRef firePrefab;
  engine::TemplateRef bulletPrefab;
  float attackForce = 100;
  float bulletVelocity = 250;
  float spawnOffset = 1;
  // Handed to every shell, which credits it with the kills.
  engine::Ref<Kill_Ledger> spawnerScript;

  // The fields in their order, for this class and its networked twin, which
  // keeps its identity (idScript) where this one keeps the unlisted spawner.
  template <class C>
  static void Reflect_Fields(engine::TypeBuilder<C>& t) {
    t.field("firePrefab", &C::firePrefab)
        .field("bulletPrefab", &C::bulletPrefab)
        .field("attackForce", &C::attackForce)
        .field("bulletVelocity", &C::bulletVelocity)
        .field("spawnOffset", &C::spawnOffset);
    if constexpr (requires { &C::idScript; }) t.field("idScript", &C::idScript);
  }
  static void Reflect(engine::TypeBuilder<Fire_Spawn_CS>& t);

  // The shell ahead of the bore, launched one physics step later.
  engine::Routine Fire();
  // The muzzle flash and the shot's sound, on the muzzle.
  void Flash();
  void Get_ID_Script(Tank_Identity* identity);
};

}  // namespace vehicle
