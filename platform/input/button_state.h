// Held state of one switch-like control (virtual button, key, mouse button) with its frame edges.
// Used inside platform/input.
#pragma once

namespace engine {

struct ButtonState {
  bool held = false;
  bool heldLastFrame = false;

  bool down() const { return held && !heldLastFrame; }
  bool up() const { return !held && heldLastFrame; }
  // A control changes at most once per frame so every press and release is seen.
  bool changedThisFrame() const { return held != heldLastFrame; }
  void StartFrame() { heldLastFrame = held; }
};

}  // namespace engine
