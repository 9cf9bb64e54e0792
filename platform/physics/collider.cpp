/*
 * Ties a collider to the physics world: enabling adds it, while disabling, destroying or deleting
 * it takes it out. Changes only mark it dirty, and the world does the building later. The queries
 * therefore run BuildPending before they read the state.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (world_) world_->MarkDirty(*this);
}

void Collider::Refresh() {
  if (world_) world_->MarkDirty(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (state_ && world_) {
    world_->BuildPending();
    // Tested again because the build just run may have changed state_.
    if (state_) return state_->owner;
  }
  return nullptr;
}

Bounds Collider::bounds() const {
  if (world_) world_->BuildPending();
  if (!state_ || !state_->shape) return {transform().position(), {}};
  btVector3 lo, hi;
  // The shape is already built in world units, so it is placed with a position and rotation alone;
  // TransformPoint applies the scale to the centre offset.
  state_->shape->getAabb(ToBt(transform().TransformPoint(ShapeCenter()), transform().rotation()), lo, hi);
  // Bullet pads a box's bounds by its collision margin (inside the box); the bounds are the box itself.
  if (state_->shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const btScalar margin = state_->shape->getMargin();
    lo += btVector3(margin, margin, margin);
    hi -= btVector3(margin, margin, margin);
  }
  return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

}  // namespace engine
