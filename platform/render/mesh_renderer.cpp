/*
 * Derives world bounds from the mesh's stored bounds, so moved vertices count only after those are
 * recalculated or set.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/world_bounds.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  const auto* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return {transform().position(), Vector3::zero()};
  return TransformBounds(transform().localToWorldMatrix(), filter->mesh->bounds());
}

}  // namespace engine
