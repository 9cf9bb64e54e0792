// Registers the networked battle's component types with the reflection
// registry and its commands, remote calls and class names with the multiplayer
// layer; called from content::RegisterComponents.
#pragma once

namespace versus {

void RegisterComponents();

}  // namespace versus
