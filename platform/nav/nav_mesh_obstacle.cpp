/*
 * Enters the obstacle into NavMeshSystem when enabled and takes it out when disabled.
 */
#include "platform/nav/nav_mesh_obstacle.h"

#include "platform/nav/nav_mesh_system.h"

namespace engine {

void NavMeshObstacle::OnEnable() { NavMeshSystem::Get().Register(*this); }

void NavMeshObstacle::OnDisable() {
  if (system_) system_->Unregister(*this);
}

}  // namespace engine
