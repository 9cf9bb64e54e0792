// Trigger and collision callbacks of one physics step: collected from Bullet's
// contact manifolds after the step, then delivered (private to platform/physics).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/collision.h"

namespace engine {

class Collider;
struct WorldImpl;

struct PhysicsEvent {
  enum class Kind { Enter, Stay, Exit } kind;
  bool trigger = false;
  Ref<Collider> a, b;
  Collision forA, forB;  // what each side is told about the other (collisions only)
};

// The pairs touching after the last step, and this step's touches: sorted
// vectors kept from step to step, so a steady world allocates here only for
// the contact points of each touch.
struct EventMemory {
  using Key = std::pair<std::uint64_t, std::uint64_t>;  // the colliders' instance ids, lower first
  struct Pair {
    Key key;
    Ref<Collider> a, b;
    bool trigger = false;
  };
  struct Touch {
    Key key;
    Collider* a = nullptr;  // the one with the lower instance id
    Collider* b = nullptr;
    std::vector<ContactPoint> contactsOnA;  // normals point into a
    Vector3 impulseOnA{};
  };
  std::vector<Pair> touching, next;
  std::vector<Touch> now;
};

// Compares the pairs touching now with those of the last step and updates the memory.
std::vector<PhysicsEvent> CollectEvents(WorldImpl& world);
// Calls the handlers on the components of each side's collider object and body object,
// skipping anything removed by an earlier handler.
void DeliverEvents(const std::vector<PhysicsEvent>& events);

}  // namespace engine
