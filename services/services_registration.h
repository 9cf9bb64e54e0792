// Registers the player services' component types with the reflection
// registry; called from content.
#pragma once

namespace Veltro {

void RegisterServiceComponents();

}  // namespace Veltro
