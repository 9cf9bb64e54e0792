// NavMeshObstacle: a movable body agents keep clear of. Carving cuts it out of
// the mesh (paths go around it); otherwise agents only steer around it. AI
// tanks drop a carving one where they got stuck.
#pragma once

#include <cstdint>

#include "platform/core/type_builder.h"

namespace engine {

class NavMeshSystem;

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

class NavMeshObstacle : public Component {
 public:
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  Vector3 center;                 // local
  Vector3 size{1, 1, 1};          // box, local
  float radius = 0.5f;            // capsule
  float height = 2.0f;            // capsule
  bool carving = false;
  float carvingMoveThreshold = 0.1f;  // a carving obstacle re-carves after moving this far

  static void Reflect(TypeBuilder<NavMeshObstacle>& t) {
    t.field("shape", &NavMeshObstacle::shape)
        .field("center", &NavMeshObstacle::center)
        .field("size", &NavMeshObstacle::size)
        .field("radius", &NavMeshObstacle::radius)
        .field("height", &NavMeshObstacle::height)
        .field("carving", &NavMeshObstacle::carving)
        .field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshSystem;
  NavMeshSystem* system_ = nullptr;
  std::uint32_t carveRef_ = 0;
  int crowdIndex_ = -1;
  // What carveRef_ cut out, to tell when the obstacle has moved enough to re-carve.
  Vector3 carvedCenter_;
  Vector3 carvedExtent_;
  float carvedYaw_ = 0;
  bool carveRefused_ = false;  // logged once
};

}  // namespace engine
