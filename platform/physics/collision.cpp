#include "platform/physics/collision.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace engine {

// As in the engine the game was written for: the body's object when there is a body.
GameObject* Collision::gameObject() const {
  if (Rigidbody* rb = otherBody_.get()) return &rb->gameObject();
  Collider* c = other_.get();
  return c ? &c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  GameObject* o = gameObject();
  return o ? &o->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
  if (Rigidbody* rb = rigidbody()) return &rb->transform();
  return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
