// PlaneGen3 ("Ground3"): the backdrop copy of the piece just completed, drawn
// and solid behind the others so the old ground left of the new piece stays.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/type_builder.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace golf {

class GroundManager;
class PlaneGen1;
class PlaneGen2;

class PlaneGen3 : public engine::Component {
 public:
  std::vector<engine::Vector3> vertices;

  static void Reflect(engine::TypeBuilder<PlaneGen3>& t) { t.field("vertices", &PlaneGen3::vertices); }

  void Awake() override;
  // Copies the completed piece (the one that is not current any more).
  void Generate();

 private:
  std::shared_ptr<engine::Mesh> mesh;
  engine::Ref<engine::PolygonCollider2D> pCollider;
  engine::Ref<engine::MeshRenderer> renderer_;
  engine::Ref<PlaneGen1> g1;
  engine::Ref<PlaneGen2> g2;
  engine::Ref<GroundManager> gManager;
  std::vector<int> triangles_;
};

}  // namespace golf
