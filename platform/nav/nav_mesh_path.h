// Results of navigation queries as game code reads them: a sampled point on
// the mesh (NavMeshHit) and a path's corner points (NavMeshPath).
#pragma once

#include <vector>

#include "platform/math/vector3.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  int mask = 0;  // area bit of the polygon found
  bool hit = false;
};

struct NavMeshPath {
  // From the start point to the end point, through every turn.
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

}  // namespace engine
