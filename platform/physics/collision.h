// Collision: what OnCollisionEnter / Stay / Exit hand to a component — the
// other collider and body, the contact points and the impulse of the step.
#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point{};
  // Points out of the other collider into this one (for a body resting on the
  // ground it points up), so -normal is the direction this object pushes.
  Vector3 normal{};
  float separation = 0;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

class Collision {
 public:
  // The other side: its collider, its body (null when static), and the body's
  // object and transform when there is a body, else the collider's.
  Collider* collider() const { return other_.get(); }
  Rigidbody* rigidbody() const { return otherBody_.get(); }
  GameObject* gameObject() const;
  Transform* transform() const;

  // This side's velocity minus the other's, at the start of the step.
  Vector3 relativeVelocity{};
  // Total impulse the solver applied between the two this step (along the normals toward this object).
  Vector3 impulse{};
  std::vector<ContactPoint> contacts;
  int contactCount() const { return int(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(std::size_t(index)); }

  // Set by the physics world when it reports the pair.
  void SetOther(Collider* other, Rigidbody* otherBody) {
    other_ = other;
    otherBody_ = otherBody;
  }

 private:
  Ref<Collider> other_;
  Ref<Rigidbody> otherBody_;
};

}  // namespace engine
