// Registers the physics components by name for scene and template files
// (called from content::RegisterBattleTypes).
#pragma once

namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine
