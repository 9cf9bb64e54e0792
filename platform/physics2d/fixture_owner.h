// Which collider a Box2D fixture belongs to: the fixture's user data holds it. Used by the world
// and the queries.
#pragma once

#include <box2d/box2d.h>

namespace engine {

class Collider2D;

inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace engine
