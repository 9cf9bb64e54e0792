// Versus_Impact_Sound_CS: the networked shell's impact heard on every machine. The server's
// shell decides the hit and spawns its impact effect on every machine; this part of the effect
// sounds armour when a tank that still takes damage lies within reach, the ground otherwise.
// Put on the networked impact effect by the networked battle's content.
#pragma once

#include "platform/core/type_builder.h"

namespace versus {

class Versus_Impact_Sound_CS : public engine::Component {
 public:
  // The effect appears where the shell stopped, on the face it struck.
  static constexpr float kReach = 0.3f;

  static void Reflect(engine::TypeBuilder<Versus_Impact_Sound_CS>&) {}

  void Start() override;
};

}  // namespace versus
