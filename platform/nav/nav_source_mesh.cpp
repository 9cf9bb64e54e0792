/*
 * Builds bake input from a grid of heights or a rotated box. Both give indexed triangles wound to
 * face up or outward, because the winding decides which side the bake sees as the top. The height
 * field checks its input before building anything, while the box goes through AddQuad, which
 * corrects the winding of each face.
 */
#include "platform/nav/nav_source_mesh.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace engine {

namespace {

// Adds the quad a-b-c-d (in order around its edge) wound so its face normal is `outward`.
void AddQuad(NavMeshSourceMesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
  // Indices are offset by the vertices already present, so quads can be appended to one mesh.
  const int base = int(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {a, b, c, d});
  // Tests the normal of triangle a-b-c. If it points against outward, the first index row swaps
  // the last two corners of both triangles.
  const bool keep = Vector3::Dot(Vector3::Cross(b - a, c - a), outward) > 0;
  const int order[2][6] = {{0, 2, 1, 0, 3, 2}, {0, 1, 2, 0, 2, 3}};
  for (int i : order[keep ? 1 : 0]) mesh.triangles.push_back(base + i);
}

}  // namespace

NavMeshSourceMesh HeightFieldSourceMesh(const std::vector<float>& heights, int resolution, const Vector3& size,
                                        const Vector3& origin) {
  NavMeshSourceMesh mesh;
  const auto fail = [&](const std::string& why) {
    Log::Error("Height field for the navigation mesh ignored: " + why + ".");
    return NavMeshSourceMesh{};
  };
  if (resolution < 2) return fail("resolution must be 2 or more");
  if (heights.size() != std::size_t(resolution) * std::size_t(resolution))
    return fail("expected " + std::to_string(resolution * resolution) + " heights, got " +
                std::to_string(heights.size()));
  // size.y may be zero or negative, giving flat or inverted terrain; only x and z must be
  // positive.
  if (!(std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z)) || size.x <= 0 || size.z <= 0)
    return fail("size must be finite with x and z more than 0");
  for (float h : heights)
    if (!std::isfinite(h)) return fail("heights must be finite numbers");

  // Samples sit on both edges, so there is one gap fewer than samples: resolution 3 over 10 gives
  // steps of 5, at 0, 5 and 10.
  const float stepX = size.x / float(resolution - 1);
  const float stepZ = size.z / float(resolution - 1);
  mesh.vertices.reserve(heights.size());
  for (int z = 0; z < resolution; ++z)
    for (int x = 0; x < resolution; ++x)
      mesh.vertices.push_back(origin + Vector3{x * stepX, heights[z * resolution + x] * size.y, z * stepZ});
  mesh.triangles.reserve(std::size_t(resolution - 1) * std::size_t(resolution - 1) * 6);
  for (int z = 0; z + 1 < resolution; ++z)
    for (int x = 0; x + 1 < resolution; ++x) {
      // For resolution 3, the cell at x 0, z 1 has corners 3, 4, 6 and 7 and yields triangles
      // 3-6-7 and 3-7-4, both facing up.
      const int v00 = z * resolution + x, v10 = v00 + 1, v01 = v00 + resolution, v11 = v01 + 1;
      mesh.triangles.insert(mesh.triangles.end(), {v00, v01, v11, v00, v11, v10});
    }
  return mesh;
}

NavMeshSourceMesh BoxSourceMesh(const Vector3& center, const Vector3& size, const Quaternion& rotation) {
  NavMeshSourceMesh mesh;
  const Vector3 h = size * 0.5f;
  const auto corner = [&](float sx, float sy, float sz) {
    return center + rotation * Vector3{sx * h.x, sy * h.y, sz * h.z};
  };
  // One quad per axis and side; the outward normal picks the winding.
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      Vector3 local[4];
      // These signs walk around the face's edge, the order AddQuad needs. The quad faces the
      // positive axis, so only the negative sides get flipped.
      const float u[4] = {-1, 1, 1, -1}, v[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i) {
        Vector3 p;
        p[axis] = side;
        p[(axis + 1) % 3] = u[i];
        p[(axis + 2) % 3] = v[i];
        local[i] = corner(p.x, p.y, p.z);
      }
      Vector3 n;
      n[axis] = side;
      // The normal is rotated like the corners, so that AddQuad compares directions in the same
      // space.
      AddQuad(mesh, local[0], local[1], local[2], local[3], rotation * n);
    }
  return mesh;
}

}  // namespace engine
