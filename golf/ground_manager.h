// GroundManager ("GroundGenerator"): which ground piece is current, and the
// mid-height of a piece's top outline that the camera settles on.
#pragma once

#include <vector>

#include "platform/core/type_builder.h"
#include "platform/physics2d/collider2d.h"

namespace golf {

class GroundManager : public engine::Component {
 public:
  int currentGround = 0;  // 1 = "Ground1", 2 = "Ground2"
  engine::Ref<engine::GameObject> groundHolder1, groundHolder2;
  engine::Ref<engine::PolygonCollider2D> holderCollider1, holderCollider2;

  static void Reflect(engine::TypeBuilder<GroundManager>& t) {
    t.field("currentGround", &GroundManager::currentGround)
        .field("groundHolder1", &GroundManager::groundHolder1)
        .field("groundHolder2", &GroundManager::groundHolder2)
        .field("holderCollider1", &GroundManager::holderCollider1)
        .field("holderCollider2", &GroundManager::holderCollider2);
  }

  void Awake() override;

  // (highest + lowest) / 2 of the piece's collider outline; −1 for an unknown index or a missing collider.
  float GetCenterY(int groundIndex) const;
  // Over points 0 … count − 3: the two bottom corners do not count.
  static float FindYMax(const std::vector<engine::Vector2>& points);
  static float FindYMin(const std::vector<engine::Vector2>& points);

 private:
  engine::Routine FetchColliders();
};

}  // namespace golf
