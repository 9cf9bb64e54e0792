// NavMeshSourceMesh: the triangle soup a navigation mesh is baked from, with its
// area. Battle code gathers them from static colliders, or builds them from a
// height field or boxes with the helpers below.
#pragma once

#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

// Area indices as the query masks see them (bit i of an area mask = area i).
namespace NavMeshArea {
inline constexpr int Walkable = 0;
inline constexpr int NotWalkable = 1;  // solid, never walked on
inline constexpr int Count = 16;
inline constexpr int AllAreas = -1;
}  // namespace NavMeshArea

// World-space triangles; front faces wind clockwise seen from above (the
// engine's winding), so a floor's face normal points up. Faces steeper than
// the bake's maxSlope are never walked on.
struct NavMeshSourceMesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
  int area = NavMeshArea::Walkable;
};

// A terrain: resolution x resolution samples, row-major by z then x, each in
// 0 ... 1 of size.y, spread over size.x by size.z from origin (the low corner).
// Bad input is logged once and gives an empty mesh.
NavMeshSourceMesh HeightFieldSourceMesh(const std::vector<float>& heights, int resolution, const Vector3& size,
                                        const Vector3& origin = Vector3::zero());

// A closed box of the given full size around center, turned by rotation.
NavMeshSourceMesh BoxSourceMesh(const Vector3& center, const Vector3& size,
                                const Quaternion& rotation = Quaternion::identity());

}  // namespace engine
