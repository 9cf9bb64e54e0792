// Registers the navigation components (NavMeshAgent, NavMeshObstacle) for
// scene files and templates; called from content/battle/battle_types.cpp.
#pragma once

namespace engine {

void RegisterNavComponents();

}  // namespace engine
