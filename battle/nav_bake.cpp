/*
 * Turns the scene's solid, motionless colliders into triangle meshes and hands them to the
 * navigation system for baking. Awake copies the component's fields into the bake settings, calls
 * GatherStaticColliders and passes both on. The gatherer picks a converter by collider type, and
 * each converter returns world-space geometry. Colliders that appear after this Awake are not part
 * of the bake.
 */
#include "battle/nav_bake.h"

#include <chrono>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_system.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_mesh.h"

namespace battle {

using engine::NavMeshSourceMesh;
using engine::Vector3;

namespace {

NavMeshSourceMesh TerrainSource(const engine::TerrainCollider& terrain) {
  NavMeshSourceMesh mesh;
  const int nx = terrain.resolutionX, nz = terrain.resolutionZ;
  // Two samples per axis are the least that form a cell, and they keep the divisions by nx - 1 and
  // nz - 1 from dividing by zero. The empty mesh returned here is dropped by
  // GatherStaticColliders.
  if (nx < 2 || nz < 2 || terrain.heights.size() != std::size_t(nx) * std::size_t(nz)) return mesh;
  const Vector3 origin = terrain.transform().position();
  // Samples sit on both borders, so 5 samples span 4 cells: a size of 100 gives a step of 25.
  const float dx = terrain.size.x / float(nx - 1), dz = terrain.size.z / float(nz - 1);
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x)
      mesh.vertices.push_back(origin + Vector3(float(x) * dx, terrain.heights[std::size_t(z * nx + x)], float(z) * dz));
  // Clockwise seen from above, so the ground faces up.
  for (int z = 0; z + 1 < nz; ++z)
    for (int x = 0; x + 1 < nx; ++x) {
      // Corners of one cell in the row-by-row vertex order. With nx = 3, x = 1, z = 0 they are a =
      // 1, b = 2, c = 4, d = 5, giving triangles 1-4-5 and 1-5-2.
      const int a = z * nx + x, b = a + 1, c = a + nx, d = c + 1;
      mesh.triangles.insert(mesh.triangles.end(), {a, c, d, a, d, b});
    }
  return mesh;
}

NavMeshSourceMesh MeshSource(const engine::MeshCollider& collider) {
  // A shared mesh takes precedence over the collider's own arrays; vertices and triangles must
  // come from the same source for the indices to match.
  const std::vector<Vector3>& vertices = collider.sharedMesh ? collider.sharedMesh->vertices : collider.vertices;
  const std::vector<int>& triangles = collider.sharedMesh ? collider.sharedMesh->triangles : collider.triangles;
  NavMeshSourceMesh mesh;
  for (const Vector3& v : vertices) mesh.vertices.push_back(collider.transform().TransformPoint(v));
  // The indices stay valid because the vertices were transformed in their original order.
  mesh.triangles = triangles;
  return mesh;
}

NavMeshSourceMesh BoxSource(const engine::BoxCollider& box) {
  const engine::Transform& t = box.transform();
  // Centre and size are local to the box, so the centre goes through the full transform, while
  // scale and rotation are applied to the size separately.
  return engine::BoxSourceMesh(t.TransformPoint(box.center), Vector3::Scale(box.size, t.lossyScale()), t.rotation());
}

}  // namespace

std::vector<NavMeshSourceMesh> GatherStaticColliders() {
  std::vector<NavMeshSourceMesh> sources;
  for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>()) {
    if (!collider->enabled() || collider->isTrigger() || collider->attachedRigidbody()) continue;
    NavMeshSourceMesh mesh;
    if (auto* terrain = dynamic_cast<engine::TerrainCollider*>(collider)) mesh = TerrainSource(*terrain);
    else if (auto* meshCollider = dynamic_cast<engine::MeshCollider*>(collider)) mesh = MeshSource(*meshCollider);
    else if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) mesh = BoxSource(*box);
    else {
      // Other shapes are replaced by their bounds without a rotation, so a sphere blocks the whole
      // box around it.
      const engine::Bounds bounds = collider->bounds();
      mesh = engine::BoxSourceMesh(bounds.center, bounds.size());
    }
    if (!mesh.triangles.empty()) sources.push_back(std::move(mesh));
  }
  return sources;
}

void Nav_Bake_CS::Reflect(engine::TypeBuilder<Nav_Bake_CS>& t) {
  t.field("agentRadius", &Nav_Bake_CS::agentRadius)
      .field("agentHeight", &Nav_Bake_CS::agentHeight)
      .field("maxClimb", &Nav_Bake_CS::maxClimb)
      .field("maxSlope", &Nav_Bake_CS::maxSlope)
      .field("cellSize", &Nav_Bake_CS::cellSize)
      .field("cellHeight", &Nav_Bake_CS::cellHeight)
      .field("tileSize", &Nav_Bake_CS::tileSize)
      .field("maxObstacles", &Nav_Bake_CS::maxObstacles);
}

void Nav_Bake_CS::Awake() {
  engine::NavBakeSettings settings;
  settings.agentRadius = agentRadius;
  settings.agentHeight = agentHeight;
  settings.maxClimb = maxClimb;
  settings.maxSlope = maxSlope;
  settings.cellSize = cellSize;
  settings.cellHeight = cellHeight;
  settings.tileSize = tileSize;
  settings.maxObstacles = maxObstacles;
  const auto start = std::chrono::steady_clock::now();
  const std::vector<NavMeshSourceMesh> sources = GatherStaticColliders();
  // Measured before Bake, so the logged time covers the gathering alone.
  const double gatherMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  engine::Log::InfoTimed("Navigation sources gathered from " + std::to_string(sources.size()) + " static colliders",
                         " in " + std::to_string(int(gatherMs + 0.5)) + " ms", ".");
  engine::NavMeshSystem::Get().Bake(sources, settings);
}

}  // namespace battle
