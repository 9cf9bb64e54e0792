// NavBakeSettings: the agent size and voxel resolution a navigation mesh is
// baked with. Battle code fills one in at scene load; NavMeshSystem::Bake checks it.
#pragma once

#include <optional>
#include <string>

namespace engine {

struct NavBakeSettings {
  float agentRadius = 0.5f;   // units
  float agentHeight = 2.0f;   // units
  float maxClimb = 0.4f;      // step height an agent walks up, units
  float maxSlope = 45.0f;     // degrees
  float cellSize = 0.25f;     // voxel width, units
  float cellHeight = 0.2f;    // voxel height, units
  int tileSize = 64;          // tile width in voxels (16 ... 255)
  int maxObstacles = 128;     // carving obstacles the mesh can hold at once

  // The first thing wrong with these settings, or nothing.
  std::optional<std::string> Problem() const;
};

}  // namespace engine
