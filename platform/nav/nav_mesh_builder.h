// NavMeshBuilder: bakes source triangles into a tiled Detour mesh with a tile
// cache (Recast voxelisation, one cached layer set per tile). Used by NavMeshSystem::Bake.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/nav/nav_bake_settings.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_source_mesh.h"

namespace engine {

class NavMeshBuilder {
 public:
  // The baked mesh, or null with `error` saying what is wrong with the input.
  static std::unique_ptr<NavMeshData> Build(const std::vector<NavMeshSourceMesh>& sources,
                                            const NavBakeSettings& settings, std::string& error);
};

}  // namespace engine
