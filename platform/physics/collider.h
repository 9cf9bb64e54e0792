// Collider: the base of every collision shape component. A collider belongs to
// the nearest Rigidbody up its tree; without one it is static scenery.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/math/bounds.h"
#include "platform/physics/physics_types.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderState;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // Triggers report overlaps (OnTrigger...) and are hit by casts, but push nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Shared material; null means the default (friction 0.6, no bounce).
  const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) { material_ = std::move(material); }
  // The body this collider moves with, or null when static.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider (empty box at the object when it has no shape).
  Bounds bounds() const;
  // The shape is built from the size fields when the collider is enabled; call
  // this after changing them (or mesh vertices, terrain heights) later on.
  // Changes of scale, layer and parent are noticed by the world itself.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- for platform/physics only ----
  ColliderState* state() const { return state_.get(); }
  // Builds the shape in world units for this lossy scale; null when the data is unusable.
  virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale) const = 0;
  // Centre of the shape in the object's local frame.
  virtual Vector3 ShapeCenter() const = 0;
  // Solid volume in world units, for the automatic centre of mass and inertia.
  virtual float Volume(Vector3 lossyScale) const = 0;
  // Called by the world after it has built the shape anew.
  virtual void ShapeBuilt() {}

 protected:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  std::shared_ptr<PhysicMaterial> material_;

 private:
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<ColliderState> state_;
};

}  // namespace engine
