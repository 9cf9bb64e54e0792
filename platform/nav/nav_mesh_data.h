// NavMeshData: one baked navigation mesh — Detour tiles, the tile cache that
// carving obstacles rebuild, and a query object. Made by NavMeshBuilder, owned
// by NavMeshSystem; game code reaches it through NavMesh and the components.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/vector3.h"
#include "platform/nav/nav_bake_settings.h"
#include "platform/nav/nav_mesh_path.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;

namespace engine {

class NavMeshData {
 public:
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  const NavBakeSettings& settings() const { return settings_; }
  int tileCount() const;
  int polygonCount() const;

  // Nearest point on the mesh within maxDistance of point.
  bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) const;
  // Fills path; true only when it reaches `to` (a partial path is kept, with its status).
  bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) const;
  // How far from the mesh a start or end point may lie and still be put on it.
  Vector3 placementExtents() const;

  // Carving obstacles, widened by the agent radius as baked walls are. 0 = refused.
  std::uint32_t AddBoxObstacle(const Vector3& center, const Vector3& halfExtents, float yawDegrees);
  std::uint32_t AddCylinderObstacle(const Vector3& bottomCenter, float radius, float height);
  void RemoveObstacle(std::uint32_t ref);
  // Rebuilds the tiles that obstacle changes touched; true when any was rebuilt.
  bool UpdateTiles();
  // Counts the rounds of tile rebuilding: polygon references made before a change may be stale.
  std::uint64_t tileGeneration() const { return tileGeneration_; }

  dtNavMesh* navMesh() const { return navMesh_; }
  dtNavMeshQuery* query() const { return query_; }
  // The tile cache's callbacks (defined in nav_tile_cache_hooks.h).
  struct Hooks;

 private:
  friend class NavMeshBuilder;
  NavMeshData();

  NavBakeSettings settings_;
  dtNavMesh* navMesh_ = nullptr;
  dtTileCache* tileCache_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<Hooks> hooks_;
  bool tilesDirty_ = false;
  std::uint64_t tileGeneration_ = 0;
};

}  // namespace engine
