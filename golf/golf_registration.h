// Registers the golf game's component types with the reflection registry;
// called from content.
#pragma once

namespace golf {

void RegisterComponents();

}  // namespace golf
