// Trigger and collision callbacks of one physics step: collected from Bullet's
// contact manifolds after the step, then delivered (private to platform/physics).
#pragma once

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

// Compares the pairs touching now with those of the last step and updates the memory.
std::vector<PhysicsEvent> CollectEvents(WorldImpl& world);
// Calls the handlers on the components of each side's collider object and body object,
// skipping anything removed by an earlier handler.
void DeliverEvents(const std::vector<PhysicsEvent>& events);

}  // namespace engine
