// Registers the navigation components (NavMeshAgent, NavMeshObstacle) for
// scene files and templates; called from content/content.cpp.
#pragma once

namespace engine {

void RegisterNavComponents();

}  // namespace engine
