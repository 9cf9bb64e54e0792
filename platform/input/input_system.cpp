#include "platform/input/input_system.h"

#include "platform/core/time.h"

namespace engine {

Input& CurrentInput() {
  static Input input;
  return input;
}

InputSystem::InputSystem() { CurrentInput().Reset(); }

void InputSystem::UpdateInput() {
  // Script times are unscaled, so a paused game can still be resumed by script.
  if (script_) script_->FeedUntil(Time::unscaledTimeAsDouble(), CurrentInput());
  CurrentInput().BeginFrame();
}

}  // namespace engine
