/*
 * Builds terrain meshes from small height fields and checks the grid's corner, index count,
 * normals and colours, then that unusable fields give a null mesh.
 */
#include "platform/render/gl/terrain_surface.h"

#include <gtest/gtest.h>

#include "platform/physics/colliders.h"

namespace engine::gl {
namespace {

std::shared_ptr<Mesh> SurfaceOf(int nx, int nz, std::vector<float> heights) {
  TerrainCollider t;
  t.resolutionX = nx;
  t.resolutionZ = nz;
  t.size = {20, 0, 10};
  t.heights = std::move(heights);
  return BuildTerrainSurface(t);
}

TEST(TerrainSurface, GridFollowsTheHeightsAndFacesUp) {
  const auto mesh = SurfaceOf(3, 2, {0, 1, 2, 3, 4, 5});
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->vertexCount(), 6);
  // Index 5 is row 1, column 2 of three columns: x = 2 * 20 / 2, z = 1 * 10 / 1.
  EXPECT_EQ(mesh->vertices()[5], (Vector3{20, 5, 10}));  // last sample: far corner, row by row along X
  // Two cells by one, two triangles each, three indices a triangle: 12.
  EXPECT_EQ(mesh->triangles().size(), 2u * 2u * 3u);
  for (const Vector3& n : mesh->normals()) EXPECT_GT(n.y, 0.5f);
  EXPECT_EQ(mesh->colors().size(), 6u);
}

TEST(TerrainSurface, UnusableFieldsBuildNothing) {
  // One sample along X spans no cell.
  EXPECT_EQ(SurfaceOf(1, 4, {0, 0, 0, 0}), nullptr);
  EXPECT_EQ(SurfaceOf(3, 3, {0, 0, 0}), nullptr);  // fewer heights than samples
}

}  // namespace
}  // namespace engine::gl
