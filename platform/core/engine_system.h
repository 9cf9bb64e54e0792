// EngineSystem: a platform module (physics, input, rendering, audio) plugged
// into the frame loop at the steps it owns. Core knows nothing else about them.
#pragma once

namespace engine {

class GameObject;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Frame step (1), after time advances: deliver what arrived from the network.
  virtual void NetworkReceive() {}
  // Frame step (3): simulate one fixed step and deliver its trigger and collision callbacks.
  virtual void PhysicsStep(float step) {}
  // Frame step (4): update this frame's input edges.
  virtual void UpdateInput() {}
  // Frame step (8): visibility of renderers against the enabled cameras.
  virtual void UpdateVisibility() {}
  // Frame step (9): draw (nothing headless).
  virtual void Draw() {}
  // Frame step (10), after the deferred removals: send what this frame produced.
  virtual void NetworkSend() {}
  // Called before an object leaves the scene for good, with its components still present.
  virtual void OnObjectDestroyed(GameObject& object) {}
  // Called after the scene's objects are gone and before the next scene is built.
  virtual void OnSceneUnloaded() {}
};

}  // namespace engine
