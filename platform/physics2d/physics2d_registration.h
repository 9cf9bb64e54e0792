// Registers the 2D physics component types with the reflection registry; called from content.
#pragma once

namespace engine {

void RegisterPhysics2DComponents();

}  // namespace engine
