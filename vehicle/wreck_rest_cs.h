// Wreck_Rest_CS: lays a wreck to rest. The locked road wheels of a wreck fight
// their hinges, which keeps every part of it awake for good; once its hull has
// stood still for a while, all of its bodies are put to sleep together, and the
// physics wakes them again on a contact or a push. The road wheels add it to
// the tank's root when the tank is destroyed.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/physics/rigidbody.h"

namespace vehicle {

class Wreck_Rest_CS : public engine::Component {
 public:
  // The hull counts as still below these, in m/s and rad/s (the physics' own sleeping speed).
  static constexpr float kStillSpeed = 0.1f;
  static constexpr float kStillSpin = 0.1f;
  // How long it must stay still before the wreck sleeps, in seconds.
  static constexpr float kStillTime = 1.0f;

  static void Reflect(engine::TypeBuilder<Wreck_Rest_CS>&) {}
  void FixedUpdate() override;

 private:
  std::vector<engine::Ref<engine::Rigidbody>> bodies_;  // the tank's bodies, heaviest (the hull) first
  float still_ = 0;
};

}  // namespace vehicle
