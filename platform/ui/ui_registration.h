// Registers the user-interface component types with the reflection registry; called from content.
#pragma once

namespace engine {

void RegisterUIComponents();

}  // namespace engine
