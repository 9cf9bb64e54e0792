// Versus_Player_CS: on the placeholder player object the layer makes for each
// connection. On the server it claims the first free player slot below the
// start-position marker and spawns that slot's tank at once; elsewhere it goes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace versus {

class Versus_Spawner_CS;

class Versus_Player_CS : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<Versus_Player_CS>&) {}

  void Update() override;
};

// The first active player slot below the scene's start-position marker (depth
// first) that no live connection holds, or null.
Versus_Spawner_CS* Find_Free_Player_Slot();

}  // namespace versus
