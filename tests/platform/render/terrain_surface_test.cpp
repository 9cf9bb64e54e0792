/*
 * Checks the terrain surface at two levels: the mesh built from a grid of heights, and when the
 * render system hands that mesh to its backend. For the second, a recording backend copies each
 * frame's terrain list into the fixture, so a test changes the owner or the field, runs one frame
 * and looks at what was drawn. The surface belongs to an owner component, whose state decides
 * whether it appears.
 */
#include "platform/render/terrain_surface.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "render_fixture.h"

namespace engine {
namespace {

// The area is fixed at 20 by 10; heights are expected to number nx * nz.
std::shared_ptr<Mesh> SurfaceOf(int nx, int nz, std::vector<float> heights) {
  return BuildTerrainSurface({nx, nz, {20, 0, 10}, std::move(heights)});
}

TEST(TerrainSurface, GridFollowsTheHeightsAndFacesUp) {
  const auto mesh = SurfaceOf(3, 2, {0, 1, 2, 3, 4, 5});
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->vertexCount(), 6);
  EXPECT_EQ(mesh->vertices()[5], (Vector3{20, 5, 10}));  // last sample: far corner, row by row along X
  // A grid of 3 by 2 samples has 2 by 1 cells, each split into two triangles of three indices: 12
  // in all.
  EXPECT_EQ(mesh->triangles().size(), 2u * 2u * 3u);
  // This slope rises 1 per 10 along X and 3 per 10 along Z, giving a normal y of about 0.95.
  // Triangles wound the other way would make it negative.
  for (const Vector3& n : mesh->normals()) EXPECT_GT(n.y, 0.5f);
  EXPECT_EQ(mesh->colors().size(), 6u);
}

TEST(TerrainSurface, UnusableFieldsBuildNothing) {
  // Four heights match 1 by 4, so it is the width that is refused: one column of samples encloses
  // no cell.
  EXPECT_EQ(SurfaceOf(1, 4, {0, 0, 0, 0}), nullptr);
  EXPECT_EQ(SurfaceOf(3, 3, {0, 0, 0}), nullptr);  // fewer heights than samples
}

// Keeps the terrain surfaces of the last frame handed to it.
class TerrainRecorder : public RenderBackend {
 public:
  explicit TerrainRecorder(std::vector<const TerrainSurface*>& out) : out_(out) {}
  void Draw(const RenderFrame& frame) override { out_ = frame.terrains; }

 private:
  // Refers to the fixture's list because the render system owns this backend. The base TearDown
  // destroys the engine while that list still exists.
  std::vector<const TerrainSurface*>& out_;
};

struct Ground : Component {};

class TerrainSurfaceDrawing : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since it creates the render system that Current() returns.
    RenderTest::SetUp();
    render_ = RenderSystem::Current();
    render_->SetBackend(std::make_unique<TerrainRecorder>(drawn_));
    object_ = GameObject::Create("Terrain");
    owner_ = object_->AddComponent<Ground>();
  }
  // The meshes the backend was handed in one more frame.
  std::vector<const Mesh*> DrawnMeshes() {
    Frames(1);
    std::vector<const Mesh*> meshes;
    for (const TerrainSurface* s : drawn_) meshes.push_back(s->mesh().get());
    return meshes;
  }
  RenderSystem* render_ = nullptr;
  std::vector<const TerrainSurface*> drawn_;
  GameObject* object_ = nullptr;
  Ground* owner_ = nullptr;
};

TEST_F(TerrainSurfaceDrawing, DrawnWhileItsOwnerIsLiveAndHasNoRendererOfItsOwn) {
  render_->SetTerrainSurface(*owner_, {3, 2, {20, 0, 10}, {0, 1, 2, 3, 4, 5}});
  ASSERT_EQ(DrawnMeshes().size(), 1u);
  EXPECT_EQ(drawn_[0]->owner(), owner_);
  EXPECT_EQ(drawn_[0]->mesh()->vertexCount(), 6);

  owner_->SetEnabled(false);
  EXPECT_TRUE(DrawnMeshes().empty());
  owner_->SetEnabled(true);
  object_->SetActive(false);
  EXPECT_TRUE(DrawnMeshes().empty());
  object_->SetActive(true);
  EXPECT_EQ(DrawnMeshes().size(), 1u);

  // A MeshRenderer on the same object takes over the drawing, and removing it brings the surface
  // back without setting the field again.
  auto* own = object_->AddComponent<MeshRenderer>();
  EXPECT_TRUE(DrawnMeshes().empty());
  DestroyImmediate(own);
  EXPECT_EQ(DrawnMeshes().size(), 1u);

  DestroyImmediate(object_);
  EXPECT_TRUE(DrawnMeshes().empty());
}

TEST_F(TerrainSurfaceDrawing, ANewFieldReplacesTheMeshAndTheSameFieldKeepsIt) {
  const HeightField field{3, 2, {20, 0, 10}, {0, 1, 2, 3, 4, 5}};
  render_->SetTerrainSurface(*owner_, field);
  const std::vector<const Mesh*> first = DrawnMeshes();
  ASSERT_EQ(first.size(), 1u);

  render_->SetTerrainSurface(*owner_, field);
  // Compares mesh addresses: an equal field must keep the very same mesh, not build an identical
  // one.
  EXPECT_EQ(DrawnMeshes(), first);

  HeightField higher = field;
  // The last height is sample 5, so vertex 5 moves from y = 5 to y = 9 while its x and z stay.
  higher.heights.back() = 9;
  render_->SetTerrainSurface(*owner_, higher);
  const std::vector<const Mesh*> second = DrawnMeshes();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]->vertices()[5], (Vector3{20, 9, 10}));
  // One owner has one surface, so a new field replaces the old entry instead of adding a second.
  EXPECT_EQ(render_->terrainSurfaces().size(), 1u);

  // A field that builds no mesh draws nothing.
  render_->SetTerrainSurface(*owner_, {3, 3, {20, 0, 10}, {0, 0, 0}});
  EXPECT_TRUE(DrawnMeshes().empty());
}

}  // namespace
}  // namespace engine
