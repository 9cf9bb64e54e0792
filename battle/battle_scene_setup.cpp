/*
 * Shrinks oversized screens and rewrites the collision matrix for the tank layers.
 */
#include "battle/battle_scene_setup.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/physics/physics.h"
#include "vehicle/tank_layers.h"

namespace battle {

void Cap_Resolution(int maxResolution) {
  // The limit of 1 means a screen is never enlarged: 2560x1440 with a maximum of 720 gives 0.5 and
  // so 1280x720, while a height of 600 stays as it is.
  const float scale = std::min(1.0f, float(maxResolution) / float(engine::Screen::height()));
  engine::Screen::SetSize(int(scale * float(engine::Screen::width())), int(scale * float(engine::Screen::height())));
}

void Setup_Layer_Collisions() {
  using engine::Physics;
  using namespace vehicle;
  // Layers above the hulls' are not the battle's to set.
  for (int layer = 0; layer <= kHullLayer; ++layer) {
    Physics::IgnoreLayerCollision(kRoadWheelLayer, layer, false);
    Physics::IgnoreLayerCollision(kHullLayer, layer, false);
  }
  // Must follow the loop above, which turns these same pairs back on.
  Physics::IgnoreLayerCollision(kRoadWheelLayer, kRoadWheelLayer, true);
  Physics::IgnoreLayerCollision(kRoadWheelLayer, kHullLayer, true);
  for (int layer = 0; layer <= kHullLayer; ++layer) Physics::IgnoreLayerCollision(kAuxiliaryLayer, layer, true);
}

}  // namespace battle
