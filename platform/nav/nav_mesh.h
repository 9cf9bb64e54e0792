// NavMesh: queries on the scene's baked navigation mesh (the one NavMeshSystem
// holds), for game code that plans without an agent.
#pragma once

#include "platform/math/vector3.h"
#include "platform/nav/nav_mesh_path.h"
#include "platform/nav/nav_source_mesh.h"

namespace engine {

class NavMesh {
 public:
  // The nearest mesh point within maxDistance of sourcePosition.
  static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask = NavMeshArea::AllAreas);
  // True when a path leads all the way; a partial one is still filled in, with its status.
  static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
  static bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) {
    return CalculatePath(source, target, NavMeshArea::AllAreas, path);
  }
};

}  // namespace engine
