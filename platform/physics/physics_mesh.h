// PhysicsMesh: a triangle list shared by mesh colliders (vertices in the
// object's local frame, three indices per triangle).
#pragma once

#include <string>
#include <vector>

#include "platform/math/vector3.h"

namespace engine {

struct PhysicsMesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  // Empty when usable, else what is wrong (for one clear log line).
  std::string Problem() const;
};

}  // namespace engine
