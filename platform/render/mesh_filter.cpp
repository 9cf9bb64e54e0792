/*
 * Creates a missing mesh under the object's name; later calls return that same mesh.
 */
#include "platform/render/mesh_filter.h"

#include "platform/core/game_object.h"

namespace engine {

Mesh& MeshFilter::EnsureMesh() {
  if (!mesh) mesh = std::make_shared<Mesh>(gameObject().name());
  return *mesh;
}

}  // namespace engine
