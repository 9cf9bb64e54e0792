#include "platform/physics/joints.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

namespace engine {

namespace {

// A frame at the anchor whose frameAxis (X or Z) is the hinge axis, in each body's own frame.
struct Frames {
  btTransform inOwn, inOther;
};

Frames FramesAt(const Joint& j, const Vector3& localAxis, const btRigidBody& own, const btRigidBody* other,
                const Vector3& frameAxis = Vector3::right()) {
  const Transform& t = j.transform();
  const Vector3 anchor = t.TransformPoint(j.anchor);
  Vector3 axis = t.TransformDirection(localAxis);
  if (axis.sqrMagnitude() < 1e-12f) axis = t.right();
  const btTransform world = ToBt(anchor, Quaternion::FromToRotation(frameAxis, axis.normalized()));
  const btTransform otherPose = other ? other->getWorldTransform() : btTransform::getIdentity();
  return {own.getWorldTransform().inverse() * world, otherPose.inverse() * world};
}

int IterationsOf(const Rigidbody* a, const Rigidbody* b) {
  int n = Physics::defaultSolverIterations;
  if (a) n = std::max(n, a->solverIterations());
  if (b) n = std::max(n, b->solverIterations());
  return n;
}

}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
  if (world_) world_->Remove(*this);
}

void Joint::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Joint::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Joint::OnDestroy() { OnDisable(); }

JointState* Joint::Live() const {
  if (!state_) return nullptr;
  if (!state_->constraint) world_->BuildPending();
  return state_ && state_->constraint ? state_.get() : nullptr;
}

void Joint::UpdateConstraint(btTypedConstraint& c, float step) {
  c.setBreakingImpulseThreshold(std::isinf(breakForce) ? SIMD_INFINITY : std::max(0.0f, breakForce) * step);
  const IterationInputs inputs{Rigidbody::solverIterationChanges(), Physics::defaultSolverIterations};
  if (inputs == iterationInputs_) return;
  iterationInputs_ = inputs;
  c.setOverrideNumSolverIterations(IterationsOf(state_->own, state_->other));
}

// ---------------------------------------------------------------- hinge

// A hinge with a spring, limits or a motor is a 6-DOF constraint with every
// axis locked but X of its frame (Bullet's own hinge has no spring); a free one
// (a wheel's axle) is Bullet's hinge, about Z of its frame, which costs the
// solver much less. Bullet measures the connected body first, so the connected
// body (or the world) is Bullet's A and this joint's body is B.
bool HingeJoint::Free() const { return !useSpring && !useLimits && !useMotor; }

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& own, btRigidBody* other) {
  if (Free()) {
    const Frames f = FramesAt(*this, axis, own, other, Vector3::forward());
    btRigidBody& a = other ? *other : btTypedConstraint::getFixedBody();
    auto c = std::make_unique<btHingeConstraint>(a, own, f.inOther, f.inOwn);
    Joint::UpdateConstraint(*c, 0.02f);
    return c;
  }
  const Frames f = FramesAt(*this, axis, own, other);
  std::unique_ptr<btGeneric6DofSpring2Constraint> c =
      other ? std::make_unique<btGeneric6DofSpring2Constraint>(*other, own, f.inOther, f.inOwn, RO_XYZ)
            : std::make_unique<btGeneric6DofSpring2Constraint>(own, f.inOwn, RO_XYZ);
  c->setLinearLowerLimit(btVector3(0, 0, 0));
  c->setLinearUpperLimit(btVector3(0, 0, 0));
  c->setLimit(4, 0, 0);
  c->setLimit(5, 0, 0);
  pushed_.reset();  // a new constraint is given everything
  inputs_.reset();
  UpdateConstraint(*c, 0.02f);
  return c;
}

void HingeJoint::UpdateConstraint(btTypedConstraint& base, float step) {
  if (base.getConstraintType() == HINGE_CONSTRAINT_TYPE) {
    if (Free()) Joint::UpdateConstraint(base, step);
    else world_->Remake(*this);  // it needs the 6-DOF form now
    return;
  }
  Joint::UpdateConstraint(base, step);
  const Inputs inputs = InputsNow();
  if (inputs == inputs_ && !(useMotor && motor.freeSpin)) return;
  inputs_ = inputs;
  auto& c = static_cast<btGeneric6DofSpring2Constraint&>(base);
  // A free-spinning motor only pushes: once the hinge runs faster than asked, it lets go.
  const float target = motor.targetVelocity;
  const bool overrunning =
      useMotor && motor.freeSpin && [&] {
        const float now = velocity();
        return (target >= 0 && now >= target) || (target < 0 && now <= target);
      }();
  // Bullet counts the hinge angle the other way round from ours (ours: this body
  // about the axis, as Quaternion::AngleAxis turns), so every angle is negated.
  // Lower above upper: free.
  const Settings settings{useLimits ? -Mathf::Deg2Rad * std::max(limits.min, limits.max) : 1.0f,
                          useLimits ? -Mathf::Deg2Rad * limits.min : -1.0f,
                          float(useSpring),
                          useSpring ? std::max(0.0f, spring.spring) : 0.0f,
                          useSpring ? std::max(0.0f, spring.damper) : 0.0f,
                          useSpring ? -Mathf::Deg2Rad * spring.targetPosition : 0.0f,
                          float(useMotor && !overrunning),
                          float(useMotor),
                          useMotor ? -Mathf::Deg2Rad * target : 0.0f,
                          useMotor ? std::max(0.0f, motor.force) : 0.0f};
  // Bullet keeps what it was given: it is given it again only when some of it changed.
  if (!pushed_ || std::memcmp(pushed_->data(), settings.data(), sizeof settings) != 0) {
    c.setLimit(3, settings[0], settings[1]);
    c.enableSpring(3, useSpring);
    if (useSpring) {
      c.setStiffness(3, settings[3]);
      c.setDamping(3, settings[4]);
      c.setEquilibriumPoint(3, settings[5]);
    }
    c.enableMotor(3, useMotor && !overrunning);
    if (useMotor) {
      c.setTargetVelocity(3, settings[8]);
      c.setMaxMotorForce(3, settings[9]);
    }
    pushed_ = settings;
  }
  const Drive drive{useMotor && !overrunning, useSpring, useMotor ? target : 0, useMotor ? motor.force : 0,
                    useSpring ? spring.spring : 0, useSpring ? spring.damper : 0, useSpring ? spring.targetPosition : 0};
  if (drive != lastDrive_) {
    if (state_->own && state_->own->state() && state_->own->state()->body) state_->own->state()->body->activate(true);
    lastDrive_ = drive;
  }
}

HingeJoint::Inputs HingeJoint::InputsNow() const {
  const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  return {useLimits, bits(limits.min), bits(limits.max),
          useSpring, bits(spring.spring), bits(spring.damper), bits(spring.targetPosition),
          useMotor,  motor.freeSpin, bits(motor.targetVelocity), bits(motor.force)};
}

float HingeJoint::angle() const {
  JointState* s = Live();
  if (!s) return 0;
  if (s->constraint->getConstraintType() == HINGE_CONSTRAINT_TYPE)
    return -Mathf::Rad2Deg * static_cast<btHingeConstraint&>(*s->constraint).getHingeAngle();
  auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*s->constraint);
  c.calculateTransforms();
  return -Mathf::Rad2Deg * c.getAngle(0);
}

float HingeJoint::velocity() const {
  if (!state_ || !state_->constraint) return 0;
  const btTypedConstraint& c = *state_->constraint;
  const bool hinge = c.getConstraintType() == HINGE_CONSTRAINT_TYPE;
  const btMatrix3x3& frameB = hinge ? static_cast<const btHingeConstraint&>(c).getBFrame().getBasis()
                                    : static_cast<const btGeneric6DofSpring2Constraint&>(c).getFrameOffsetB().getBasis();
  const btVector3 axisWorld = c.getRigidBodyB().getWorldTransform().getBasis() * frameB.getColumn(hinge ? 2 : 0);
  const btVector3 relative = c.getRigidBodyB().getAngularVelocity() - c.getRigidBodyA().getAngularVelocity();
  return Mathf::Rad2Deg * float(relative.dot(axisWorld));
}

// ---------------------------------------------------------------- fixed

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(btRigidBody& own, btRigidBody* other) {
  const Frames f = FramesAt(*this, Vector3::right(), own, other);
  btRigidBody& fixed = other ? *other : btTypedConstraint::getFixedBody();
  auto c = std::make_unique<btFixedConstraint>(fixed, own, f.inOther, f.inOwn);
  Joint::UpdateConstraint(*c, 0.02f);
  return c;
}

}  // namespace engine
