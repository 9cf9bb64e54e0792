// Collision2D: what OnCollisionEnter2D/Stay2D/Exit2D receive — the other collider first, as game
// code expects, then the receiver's own, with the contact points and the relative velocity.
#pragma once

#include <vector>

#include "platform/math/vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;  // from the other collider toward the receiver
  float separation = 0;
};

class Collision2D {
 public:
  Collider2D* collider = nullptr;       // the other one
  Collider2D* otherCollider = nullptr;  // the receiver's
  Rigidbody2D* rigidbody = nullptr;     // the other's, or null
  Rigidbody2D* otherRigidbody = nullptr;
  Vector2 relativeVelocity;             // other minus receiver
  std::vector<ContactPoint2D> contacts;

  GameObject* gameObject() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
