/*
 * Checks the mesh lists in a fixed order, vertices before triangles, and stops at the first
 * problem with its text; an empty string means none was found.
 */
#include "platform/physics/physics_mesh.h"

#include <cmath>

namespace engine {

std::string PhysicsMesh::Problem() const {
  if (vertices.empty()) return "has no vertices";
  for (const Vector3& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "has a vertex that is not a finite number";
  if (triangles.size() % 3 != 0) return "has a triangle list whose length is not a multiple of 3";
  // With 4 vertices, indices 0 to 3 pass, while -1 or 4 is reported with its value.
  for (int i : triangles)
    if (i < 0 || std::size_t(i) >= vertices.size()) return "has a triangle index out of range (" + std::to_string(i) + ")";
  return {};
}

}  // namespace engine
