// PhysicsWorld: the engine system that runs Bullet. The app adds it; components
// find it through Engine::GetSystem<PhysicsWorld>(). Each physics step: build
// what is pending, push moved static/kinematic colliders, one Bullet step of
// exactly the fixed step, write body poses back, then deliver trigger and
// collision callbacks from a collected list.
#pragma once

#include <memory>

#include "platform/core/engine_system.h"

namespace engine {

class Collider;
class GameObject;
class Joint;
class Rigidbody;
struct ColliderState;
struct WorldImpl;

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void PhysicsStep(float step) override;
  void OnSceneUnloaded() override;

  // The world of the running engine, or null (no engine, or the app added none).
  static PhysicsWorld* Current();

  // Builds bodies, shapes and joints that components asked for since the last step.
  void BuildPending();
  std::size_t bodyCount() const;
  std::size_t jointCount() const;

  // ---- used by the physics components ----
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Joint& joint);
  void Remove(Joint& joint);
  // A body's settings or a collider's shape or trigger flag changed.
  void MarkDirty(Rigidbody& body);
  void MarkDirty(Collider& collider);
  // Makes a joint's constraint again at the bodies' present poses (its settings
  // outgrew the kind of constraint it had).
  void Remake(Joint& joint);

  WorldImpl& impl() { return *impl_; }

 private:
  void RebuildShape(Collider& collider);
  void Reattach();
  void MarkForAttach(const GameObject& object);
  void PlaceStandalone(Collider& collider);
  void RebuildBody(Rigidbody& body);
  void DetachFromCompound(Collider& collider);
  void DropObject(ColliderState& state);
  // Whose collider it is, kept on both sides: the body lists its colliders in registration order.
  void SetOwner(Collider& collider, Rigidbody* owner);
  void DropConstraint(Joint& joint);
  void DropConstraintsOn(Rigidbody& body);
  void BuildJoint(Joint& joint);
  void CheckForChanges();
  void RefreshSlots();
  void RefreshJointSlots();
  void SyncBeforeStep(float step);
  void WriteBack();
  void BreakJoints();

  std::unique_ptr<WorldImpl> impl_;
};

}  // namespace engine
