/*
 * Each query clears the caller's result before it looks for a mesh, so a call made while
 * NavMeshSystem has none returns false and leaves no stale hit or corners behind.
 */
#include "platform/nav/nav_mesh.h"

#include "platform/nav/nav_mesh_system.h"

namespace engine {

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  const NavMeshData* mesh = NavMeshSystem::Get().RequireMesh();
  return mesh && mesh->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
  path.ClearCorners();
  const NavMeshData* mesh = NavMeshSystem::Get().RequireMesh();
  return mesh && mesh->CalculatePath(source, target, areaMask, path);
}

}  // namespace engine
