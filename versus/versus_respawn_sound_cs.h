// Versus_Respawn_Sound_CS: a tank's return heard on every machine. Only the server runs a
// respawn; it network-spawns a small effect at the slot, and this part of the effect sounds
// the respawn where it appears. Put on the respawn effect by the networked battle's content.
#pragma once

#include "platform/core/type_builder.h"

namespace versus {

class Versus_Respawn_Sound_CS : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<Versus_Respawn_Sound_CS>&) {}

  void Start() override;
};

}  // namespace versus
