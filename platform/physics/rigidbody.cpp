/*
 * Forwards component calls to a Bullet body that PhysicsWorld builds lazily. Enabling the
 * component adds it to the world; calls that need the body go through Live(), which has pending
 * work built first. Settings are kept in fields, and those that alter the body's make-up mark it
 * dirty for a rebuild. With no body, velocities wait in pending fields, pose calls act on the
 * transform alone, and forces are dropped. Bullet's pose sits at the centre of mass, so pose
 * writes add ComShift to the object's position.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace engine {

namespace {

// Shared by all bodies, so a missing world is logged once instead of once per component.
bool g_warnedNoWorld = false;

// A set bit gives 0 and a clear one 1, so with only yBit set the result is (1, 0, 1).
btVector3 Factor(int flags, int xBit, int yBit, int zBit) {
  return {flags & xBit ? 0.0f : 1.0f, flags & yBit ? 0.0f : 1.0f, flags & zBit ? 0.0f : 1.0f};
}

// World-space inertia times a vector (for torques that ignore mass).
btVector3 TimesInertia(const btRigidBody& b, const btVector3& v) {
  // Bullet keeps the inverse inertia, so dividing by it multiplies by the inertia: a component 3
  // with inverse 0.5 gives 6. An inverse of 0 marks an axis that cannot turn and yields 0 instead
  // of a division by zero.
  const btVector3& inv = b.getInvInertiaDiagLocal();
  const btMatrix3x3 basis = b.getWorldTransform().getBasis();
  // A vector on the left multiplies by the transpose, which for a rotation is its inverse.
  btVector3 local = v * basis;  // into body axes
  local = {inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
           inv.z() > 0 ? local.z() / inv.z() : 0};
  return basis * local;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) {
    if (!g_warnedNoWorld) Log::Warning("No PhysicsWorld system: rigid bodies stay where they are.");
    g_warnedNoWorld = true;
    return;
  }
  // This class never assigns world_ or state_ itself; only its friend PhysicsWorld can.
  world->Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

BodyState* Rigidbody::Live() const {
  if (!state_) return nullptr;
  // BuildPending builds everything the world has waiting, not just this body, and may still leave
  // this one without a body, hence the second test. A non-null state_ must imply a non-null
  // world_.
  if (!state_->body || state_->dirty) world_->BuildPending();
  return state_ && state_->body ? state_.get() : nullptr;
}

btRigidBody* Rigidbody::LiveBody() const {
  BodyState* s = Live();
  return s ? s->body.get() : nullptr;
}

void Rigidbody::ApplyConstraints() {
  // Reads state_ directly, so changing constraints does not force a build.
  btRigidBody* b = state_ ? state_->body.get() : nullptr;
  if (!b) return;
  using namespace RigidbodyConstraints;
  const btVector3 linear = Factor(constraints_, FreezePositionX, FreezePositionY, FreezePositionZ);
  const btVector3 angular = Factor(constraints_, FreezeRotationX, FreezeRotationY, FreezeRotationZ);
  b->setLinearFactor(linear);
  b->setAngularFactor(angular);
  // The factors only scale later impulses, so velocity already present has to be masked here: (3,
  // 4, 5) with Y frozen becomes (3, 0, 5).
  b->setLinearVelocity(b->getLinearVelocity() * linear);
  b->setAngularVelocity(b->getAngularVelocity() * angular);
}

// ---------------------------------------------------------------- settings

void Rigidbody::SetMass(float mass) {
  // Bullet treats mass 0 as a static body, so zero, negative, infinite and NaN values become a
  // tiny positive mass.
  mass_ = std::isfinite(mass) && mass > 0 ? mass : 1e-7f;
  if (world_) world_->MarkDirty(*this);
}

void Rigidbody::SetDrag(float drag) { drag_ = drag; }
void Rigidbody::SetAngularDrag(float angularDrag) { angularDrag_ = angularDrag; }

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  btRigidBody* b = state_ ? state_->body.get() : nullptr;
  if (!b) return;
  b->setFlags(use ? 0 : BT_DISABLE_WORLD_GRAVITY);
  // The flag only stops the world from assigning its gravity; the value already on the body must
  // be zeroed as well.
  b->setGravity(use ? ToBt(Physics::gravity()) : btVector3(0, 0, 0));
  b->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (world_) world_->MarkDirty(*this);
}

void Rigidbody::SetDetectCollisions(bool detect) {
  detectCollisions_ = detect;
  // Overlapping pairs are filtered when they are found, so cached ones would outlive the change; a
  // new proxy makes Bullet find them afresh.
  if (btRigidBody* b = state_ ? state_->body.get() : nullptr) world_->impl().world.refreshBroadphaseProxy(b);
}

void Rigidbody::SetConstraints(int flags) {
  constraints_ = flags & RigidbodyConstraints::FreezeAll;
  ApplyConstraints();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(0.0f, radiansPerSecond); }
void Rigidbody::SetSolverIterations(int iterations) {
  solverIterations_ = std::max(1, iterations);
  ++iterationChanges_;
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
  automaticCenterOfMass_ = false;
  centerOfMass_ = local;
  if (world_) world_->MarkDirty(*this);
}

void Rigidbody::ResetCenterOfMass() {
  automaticCenterOfMass_ = true;
  if (world_) world_->MarkDirty(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (const btRigidBody* b = LiveBody()) return FromBt(b->getCenterOfMassPosition());
  return transform().TransformPoint(centerOfMass_);
}

// ---------------------------------------------------------------- motion

Vector3 Rigidbody::velocity() const {
  const btRigidBody* b = LiveBody();
  return b ? FromBt(b->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  btRigidBody* b = LiveBody();
  if (!b) {
    pendingVelocity_ = v;
    return;
  }
  // Tested after the pending case, so a velocity given before the body exists is stored even for a
  // kinematic one.
  if (isKinematic_) return;
  b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
  b->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  const btRigidBody* b = LiveBody();
  return b ? FromBt(b->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  btRigidBody* b = LiveBody();
  if (!b) {
    pendingAngularVelocity_ = w;
    return;
  }
  if (isKinematic_) return;
  b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
  b->activate(true);
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetPosition(Vector3 p) {
  transform().SetPosition(p);
  // The body follows at once, so casts and reads before the next step agree with the transform.
  BodyState* s = Live();
  if (!s) return;
  const Quaternion q = transform().rotation();
  // The rotation is passed in because the offset from the object's origin to the centre of mass
  // turns with the object.
  const btTransform pose = ToBt(p + ComShift(*s, q), q);
  s->body->setWorldTransform(pose);
  s->body->setInterpolationWorldTransform(pose);
  // Read back from the transform instead of using p, so the record equals what the transform
  // reports.
  s->writtenPosition = transform().position();
  s->writtenRotation = q;
  s->body->activate(true);
  // Must follow the pose change, since the box is computed from it; casts would otherwise look for
  // the body at its old place.
  world_->impl().world.updateSingleAabb(s->body.get());
}

void Rigidbody::SetRotation(Quaternion q) {
  transform().SetRotation(q);
  BodyState* s = Live();
  if (!s) return;
  const Quaternion r = transform().rotation();
  // Turning about the object's origin also moves the centre of mass: an offset of (0, 0, 1) turned
  // 90 degrees about Y becomes (1, 0, 0). The position is therefore recomputed too.
  const btTransform pose = ToBt(transform().position() + ComShift(*s, r), r);
  s->body->setWorldTransform(pose);
  s->body->setInterpolationWorldTransform(pose);
  s->writtenPosition = transform().position();
  s->writtenRotation = r;
  s->body->activate(true);
  world_->impl().world.updateSingleAabb(s->body.get());
}

void Rigidbody::MovePosition(Vector3 p) {
  BodyState* s = Live();
  if (!s) {
    transform().SetPosition(p);
    return;
  }
  // Only a target is stored, so the last call before a step wins. Position and rotation have
  // separate flags and can be requested independently.
  s->hasMovePosition = true;
  s->movePosition = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
  BodyState* s = Live();
  if (!s) {
    transform().SetRotation(q);
    return;
  }
  s->hasMoveRotation = true;
  s->moveRotation = Quaternion::Normalize(q);
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  btRigidBody* b = LiveBody();
  if (!b || isKinematic_) return;
  const btVector3 f = ToBt(force);
  // Forces act over the next step, while impulses change velocity at once. Scaling by mass cancels
  // Bullet's division: with mass 2 and an input of 10, Force accelerates by 5, Acceleration by 10,
  // and VelocityChange adds 10 to the velocity.
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(f * mass_); break;
  }
  b->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
  AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  btRigidBody* b = LiveBody();
  if (!b || isKinematic_) return;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    // Inertia differs per axis, so a scalar mass cannot cancel it as it does in AddForce.
    case ForceMode::Acceleration: b->applyTorque(TimesInertia(*b, t)); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b->applyTorqueImpulse(TimesInertia(*b, t)); break;
  }
  b->activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) {
  AddTorque(transform().TransformDirection(localTorque), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  btRigidBody* b = LiveBody();
  if (!b || isKinematic_) return;
  // Bullet expects the offset from the centre of mass in world axes. A force (0, 0, 10) at arm (2,
  // 0, 0) adds torque (0, -20, 0).
  const btVector3 arm = ToBt(worldPoint) - b->getCenterOfMassPosition();
  const btVector3 f = ToBt(force) * (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? mass_ : 1.0f);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) b->applyForce(f, arm);
  else b->applyImpulse(f, arm);
  b->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  const btRigidBody* b = LiveBody();
  if (!b) return pendingVelocity_;
  return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

void Rigidbody::Sleep() {
  if (btRigidBody* b = LiveBody(); b && !isKinematic_) {
    // A sleeping body keeps its velocity in Bullet, so without clearing it the old motion would
    // resume on waking.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = LiveBody()) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* b = LiveBody();
  // Kinematic bodies and components without a body report false.
  return b && !isKinematic_ && !b->isActive();
}

}  // namespace engine
