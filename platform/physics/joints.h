// Joints between two bodies (or a body and the world): the wheel hinges and
// sprung suspension arms of a tank, and fixed welds.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"

class btRigidBody;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct JointState;

// A joint sits on an object with a Rigidbody and ties it to connectedBody (the
// world when null). It is made when both bodies exist, at the pose they have
// then. A joint whose connected body is removed stops acting. A joint whose
// load passes breakForce (N) breaks and removes itself.
class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Ref<Rigidbody> connectedBody;
  Vector3 anchor{};  // in this object's local frame
  float breakForce = std::numeric_limits<float>::infinity();
  bool enableCollision = false;  // may the two bodies collide with each other

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The Bullet side (for platform/physics only); null while not in a world.
  JointState* state() const { return state_.get(); }

 protected:
  friend class PhysicsWorld;
  template <class J>
  static void ReflectJoint(TypeBuilder<J>& t) {
    t.field("connectedBody", &Joint::connectedBody).field("anchor", &Joint::anchor)
        .field("breakForce", &Joint::breakForce).field("enableCollision", &Joint::enableCollision);
  }
  JointState* Live() const;
  // Makes the Bullet constraint at the bodies' present poses (other null: the world).
  virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody* other) = 0;
  // Pushes settings the game may have changed since the last step.
  virtual void UpdateConstraint(btTypedConstraint& constraint, float step);

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<JointState> state_;

 private:
  // What the constraint's solver iterations were worked out from: the bodies'
  // change counter and the default count. Unchanged, the bodies are not looked at.
  struct IterationInputs {
    std::uint32_t bodyChanges;
    int defaultCount;
    bool operator==(const IterationInputs&) const = default;
  };
  std::optional<IterationInputs> iterationInputs_;  // none: a new constraint, given everything
};

// Turns about axis (this object's local frame) through anchor. The wheel hinge
// of a road wheel uses axis (0, 1, 0); a suspension arm adds a spring that pulls
// it to its target angle, and limits.
class HingeJoint : public Joint {
 public:
  Vector3 axis{1, 0, 0};
  bool useSpring = false;
  JointSpring spring;
  bool useLimits = false;
  JointLimits limits;
  bool useMotor = false;
  JointMotor motor;

  static void Reflect(TypeBuilder<HingeJoint>& t) {
    ReflectJoint(t);
    t.field("axis", &HingeJoint::axis).field("useSpring", &HingeJoint::useSpring).field("spring", &HingeJoint::spring)
        .field("useLimits", &HingeJoint::useLimits).field("limits", &HingeJoint::limits)
        .field("useMotor", &HingeJoint::useMotor).field("motor", &HingeJoint::motor);
  }

  // Degrees turned from the pose the joint was made in; this body relative to the connected one.
  float angle() const;
  // Degrees per second about the axis, same sense as angle().
  float velocity() const;

 protected:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody* other) override;
  void UpdateConstraint(btTypedConstraint& constraint, float step) override;

 private:
  bool Free() const;  // no spring, limits or motor: a plain axle
  // What the motor and spring were last asked to do: a change wakes the body,
  // an unchanged drive lets a resting one sleep.
  struct Drive {
    bool motorOn = false, springOn = false;
    float targetVelocity = 0, force = 0, stiffness = 0, damper = 0, targetPosition = 0;
    bool operator==(const Drive&) const = default;
  };
  std::optional<Drive> lastDrive_;
  // What the 6-DOF form's angular axis was last given, bit for bit: limits,
  // spring on, stiffness, damping, target angle, motor on, motor used, target
  // speed, motor force.
  using Settings = std::array<float, 10>;
  std::optional<Settings> pushed_;
  // The fields those settings and the drive are worked out from, bit for bit, as
  // they were then: while they stay the same (and no free-spinning motor reads the
  // hinge's speed), so do the settings and the drive.
  using Inputs = std::array<std::uint32_t, 11>;
  Inputs InputsNow() const;
  std::optional<Inputs> inputs_;
};

// Holds the two bodies in the pose they had when it was made.
class FixedJoint : public Joint {
 public:
  static void Reflect(TypeBuilder<FixedJoint>& t) { ReflectJoint(t); }

 protected:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody* other) override;
};

}  // namespace engine
