// Versus_Fire_Control_CS: the networked tank's fire control; the identity's
// firing remote call plays its effects on every machine.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace versus {

class Versus_Fire_Control_CS : public engine::Component {
 public:
  int linkages = 0;

  static void Reflect(engine::TypeBuilder<Versus_Fire_Control_CS>& t) { t.field("linkages", &Versus_Fire_Control_CS::linkages); }

  // Barrel recoil, muzzle effect and recoil impulse.
  void Fire_Linkage() { ++linkages; }
};

}  // namespace versus
