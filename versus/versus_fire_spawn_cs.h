// Versus_Fire_Spawn_CS: the networked tank's shell spawn point at the muzzle;
// the identity's fire command makes shells of its template.
#pragma once

#include "platform/core/component.h"
#include "platform/core/template.h"
#include "platform/core/type_builder.h"

namespace versus {

class Versus_Fire_Spawn_CS : public engine::Component {
 public:
  engine::TemplateRef bulletPrefab;

  static void Reflect(engine::TypeBuilder<Versus_Fire_Spawn_CS>& t) { t.field("bulletPrefab", &Versus_Fire_Spawn_CS::bulletPrefab); }
};

}  // namespace versus
