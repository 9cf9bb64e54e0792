// Component: the base of every behaviour on an object. The engine calls the
// optional entry points below in the frame order written down in docs/engine.md.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/frame_call.h"
#include "platform/core/message.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

class GameObject;
class Transform;
struct ComponentType;
struct RoutineRecord;

// Defined by the physics modules; core only passes them through.
class Collider;
class Collision;
class Collider2D;
class Collision2D;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an active object, and set up (what gets frame calls).
  bool isActiveAndEnabled() const { return live_; }

  const ComponentType* type() const { return type_; }
  std::string_view typeName() const;
  // Whether collision and trigger callbacks can do anything here (an
  // unregistered type is assumed to want them).
  bool receivesPhysicsEvents() const;
  // Whether OnBecameVisible / OnBecameInvisible can do anything here (likewise).
  bool receivesVisibilityEvents() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Set-up, once, when created or when its object is first activated.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // First frame: once, just before the first physics-step or per-frame call.
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}

  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  // Starts a routine owned by this component: it runs now until its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls the named handler on this object's components (SendMessage) or also
  // on its active descendants (BroadcastMessage).
  void SendMessage(std::string_view name, const MessageArg& arg = {}) const;
  void BroadcastMessage(std::string_view name, const MessageArg& arg = {}) const;

 private:
  friend class Engine;
  friend class SceneFileReader;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;          // OnEnable delivered, in the frame lists
  bool startQueued_ = false;
  // Slot in each of the engine's frame lists (FrameCall order), -1 when not in it.
  std::array<int, kFrameCallCount> frameIndex_{-1, -1, -1};
  std::vector<RoutineRecord*> routines_;
};

}  // namespace engine
