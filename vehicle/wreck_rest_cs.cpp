/*
 * Times how long the heaviest body has been still and then puts every body below this object to
 * sleep in one step. The body list is gathered once and kept, while the timer falls back to zero
 * on movement, when nothing attached is awake, and after the wreck has been laid to rest.
 */
#include "vehicle/wreck_rest_cs.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace vehicle {

void Wreck_Rest_CS::FixedUpdate() {
  if (bodies_.empty()) {
    std::vector<engine::Rigidbody*> found;
    gameObject().GetComponentsInChildren<engine::Rigidbody>(found);
    std::stable_sort(found.begin(), found.end(), [](const auto* a, const auto* b) { return a->mass() > b->mass(); });
    for (engine::Rigidbody* b : found) bodies_.emplace_back(b);
    if (bodies_.empty()) return;
  }
  engine::Rigidbody* hull = bodies_.front().get();
  // A hull reference that has become null ends the work for good, because the list is not empty
  // and so is not gathered again.
  if (!hull) return;
  // Only the parts still on the tank: a turret blown off goes its own way (and sleeps by itself).
  const auto onTank = [&](const engine::Rigidbody* b) { return b && b->transform().IsChildOf(&transform()); };
  // Without this test the timer would run on over a sleeping wreck and put it to sleep again each
  // time kStillTime had passed.
  const bool awake = std::any_of(bodies_.begin(), bodies_.end(), [&](const engine::Ref<engine::Rigidbody>& b) {
    return onTank(b.get()) && !b->IsSleeping();
  });
  const bool still = hull->velocity().magnitude() < kStillSpeed && hull->angularVelocity().magnitude() < kStillSpin;
  still_ = awake && still ? still_ + engine::Time::deltaTime() : 0;
  if (still_ < kStillTime) return;
  for (const engine::Ref<engine::Rigidbody>& b : bodies_)
    if (onTank(b.get())) b->Sleep();
  still_ = 0;
}

}  // namespace vehicle
