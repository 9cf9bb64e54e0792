#include "battle/battle_scene_setup.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/physics/physics.h"

namespace battle {

void Cap_Resolution(int maxResolution) {
  const float scale = std::min(1.0f, float(maxResolution) / float(engine::Screen::height()));
  engine::Screen::SetSize(int(scale * float(engine::Screen::width())), int(scale * float(engine::Screen::height())));
}

void Setup_Layer_Collisions() {
  using engine::Physics;
  for (int layer = 0; layer <= 11; ++layer) {
    Physics::IgnoreLayerCollision(9, layer, false);
    Physics::IgnoreLayerCollision(11, layer, false);
  }
  Physics::IgnoreLayerCollision(9, 9, true);
  Physics::IgnoreLayerCollision(9, 11, true);
  for (int layer = 0; layer <= 11; ++layer) Physics::IgnoreLayerCollision(10, layer, true);
}

}  // namespace battle
