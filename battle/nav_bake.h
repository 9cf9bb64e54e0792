// Nav_Bake_CS: bakes the battle's navigation mesh from the scene's static
// colliders when the scene loads, so the AI tanks' agents have ground to plan on.
#pragma once

#include <vector>

#include "platform/core/type_builder.h"
#include "platform/nav/nav_source_mesh.h"

namespace battle {

// Every enabled, solid collider without a rigid body on an active object, as
// world-space triangles: terrains and meshes as they are, other shapes as boxes.
std::vector<engine::NavMeshSourceMesh> GatherStaticColliders();

class Nav_Bake_CS : public engine::Component {
 public:
  float agentRadius = 2;
  float agentHeight = 2.5f;
  float maxClimb = 0.6f;
  float maxSlope = 40;
  float cellSize = 0.5f;
  float cellHeight = 0.25f;
  int tileSize = 48;
  int maxObstacles = 64;

  static void Reflect(engine::TypeBuilder<Nav_Bake_CS>& t);

  void Awake() override;
};

}  // namespace battle
