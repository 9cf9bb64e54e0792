/*
 * Gives a sprite its world box: a size of 2 by 4 becomes local extents 1, 2, 0.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/core/game_object.h"
#include "platform/render/world_bounds.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
  return TransformBounds(transform().localToWorldMatrix(), {Vector3::zero(), {size.x * 0.5f, size.y * 0.5f, 0}});
}

}  // namespace engine
