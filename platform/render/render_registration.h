// Registers the render component types with the reflection registry; called from content.
#pragma once

namespace engine {

void RegisterRenderComponents();

}  // namespace engine
