/*
 * Builds a coloured mesh from a height field and caches it for the field's owner. The build runs
 * in a fixed order, since the colours read the normals and the normals need the triangles.
 * SetField discards the mesh only when the field differs, and the next call to mesh() builds a new
 * one.
 */
#include "platform/render/terrain_surface.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace engine {

std::shared_ptr<Mesh> BuildTerrainSurface(const HeightField& t) {
  const int nx = t.resolutionX, nz = t.resolutionZ;
  // Two points per axis are the least that form a cell, and they keep the divisions by nx - 1 and
  // nz - 1 away from zero.
  if (nx < 2 || nz < 2 || t.heights.size() != std::size_t(nx) * std::size_t(nz)) return nullptr;
  auto mesh = std::make_shared<Mesh>("terrain");
  std::vector<Vector3> vertices;
  vertices.reserve(t.heights.size());
  // Vertices follow the order of heights, so both share an index. Five points across 8 units lie 2
  // apart, the last exactly on the edge.
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i)
      vertices.push_back({t.size.x * float(i) / float(nx - 1), t.heights[std::size_t(j) * std::size_t(nx) + std::size_t(i)],
                          t.size.z * float(j) / float(nz - 1)});
  std::vector<int> triangles;
  triangles.reserve(std::size_t(nx - 1) * std::size_t(nz - 1) * 6);
  for (int j = 0; j + 1 < nz; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      // With nx = 3, the cell at i = 1, j = 0 has corners 1, 2, 4, 5 and gives triangles 1, 4, 2
      // and 2, 4, 5.
      const int a = j * nx + i, b = a + 1, c = a + nx, d = c + 1;
      // Clockwise seen from above, so the surface faces up.
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  mesh->SetVertices(vertices);
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  const auto [low, high] = std::minmax_element(t.heights.begin(), t.heights.end());
  // The minimum keeps a perfectly flat field from dividing by zero below.
  const float span = std::max(0.01f, *high - *low);
  std::vector<Color> colors;
  colors.reserve(vertices.size());
  const Color grass{0.42f, 0.56f, 0.28f, 1}, dryGrass{0.62f, 0.62f, 0.36f, 1}, earth{0.52f, 0.42f, 0.3f, 1};
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    // A level normal (y = 1) gives 0 and y = 0.9 gives 0.6; from about 0.83 down it is all earth.
    const float steep = std::clamp((1 - mesh->normals()[k].y) * 6, 0.f, 1.f);
    const float high01 = (vertices[k].y - *low) / span;
    // A little variation from the grid position keeps wide flats from looking painted.
    const float speckle = 0.94f + 0.06f * float((k * 2654435761u) >> 29 & 1u);
    const Color c = Color::Lerp(Color::Lerp(grass, dryGrass, high01 * 0.6f), earth, steep) * speckle;
    colors.push_back({c.r, c.g, c.b, 1});
  }
  mesh->SetColors(std::move(colors));
  mesh->RecalculateBounds();
  return mesh;
}

TerrainSurface::TerrainSurface(Component& owner, HeightField field) : owner_(&owner), field_(std::move(field)) {}

void TerrainSurface::SetField(HeightField field) {
  if (field == field_) return;
  field_ = std::move(field);
  mesh_.reset();
  built_ = false;
}

bool TerrainSurface::drawn() const {
  const Component* owner = owner_.get();
  return owner && owner->isActiveAndEnabled() && !owner->GetComponent<MeshRenderer>();
}

const std::shared_ptr<Mesh>& TerrainSurface::mesh() const {
  // A separate flag is needed because null is a valid result: an unusable field is not tried again
  // on each call.
  if (!built_) {
    mesh_ = BuildTerrainSurface(field_);
    built_ = true;
  }
  return mesh_;
}

}  // namespace engine
