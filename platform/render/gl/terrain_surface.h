// The drawn surface of height-field terrain: scenes give their ground only a TerrainCollider,
// so the mesh pass builds a shaded mesh from its heights (grass on the flats, earth on slopes).
// Used by MeshPass; the mesh is kept until the collider or its heights change.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/mesh.h"

namespace engine {
class TerrainCollider;
}

namespace engine::gl {

// The mesh of a height field in the collider's local space; null when the field is unusable.
std::shared_ptr<Mesh> BuildTerrainSurface(const TerrainCollider& terrain);

class TerrainSurfaces {
 public:
  struct Surface {
    Ref<TerrainCollider> terrain;
    std::shared_ptr<Mesh> mesh;
  };
  // Every enabled terrain of the scene without a renderer of its own, with its mesh.
  const std::vector<Surface>& Current();

 private:
  struct Entry {
    Surface surface;
    std::size_t signature = 0;
  };
  std::vector<Entry> entries_;
  std::vector<Surface> current_;
};

}  // namespace engine::gl
