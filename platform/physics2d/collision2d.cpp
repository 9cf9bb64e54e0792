/*
 * Answers which game object the other collider sits on, or null while no collider is set.
 */
#include "platform/physics2d/collision2d.h"

#include "platform/physics2d/collider2d.h"

namespace engine {

GameObject* Collision2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

}  // namespace engine
