/*
 * Binds each component type to a literal name, which renaming the class leaves unchanged.
 */
#include "platform/nav/nav_components.h"

#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"

namespace engine {

void RegisterNavComponents() {
  RegisterComponent<NavMeshAgent>("NavMeshAgent");
  RegisterComponent<NavMeshObstacle>("NavMeshObstacle");
}

}  // namespace engine
