// Rigidbody: a simulated body. Its colliders are the ones on its object and on
// descendants with no nearer Rigidbody. Drive, shells, turrets and AI use it.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"

class btRigidBody;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Collider;
class Joint;
struct BodyState;

// Units: velocities in units per second, angular velocities in RADIANS per
// second (as in the engine the game was written for), torques in N·m.
//
// drag and angularDrag damp each step as v *= 1 / (1 + drag * step); an
// infinite angularDrag stops all rotation. maxAngularVelocity (rad/s, default 7)
// clamps the spin inside the step, after the solver and before integration.
//
// solverIterations: Bullet has one iteration count per world, not per body.
// Contacts use Physics::defaultSolverIterations; every joint solves with the
// larger count of its two bodies (Bullet's per-constraint override), so raising
// a hull's count stiffens the joints that carry its wheels.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  static void Reflect(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass_).field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_).field("useGravity", &Rigidbody::useGravity_)
        .field("isKinematic", &Rigidbody::isKinematic_).field("constraints", &Rigidbody::constraints_)
        .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_)
        .field("solverIterations", &Rigidbody::solverIterations_)
        .field("detectCollisions", &Rigidbody::detectCollisions_)
        .field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass_)
        .field("centerOfMass", &Rigidbody::centerOfMass_);
  }

  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool detectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool detect);
  // RigidbodyConstraints bits; frozen axes lose their velocity at once.
  int constraints() const { return constraints_; }
  void SetConstraints(int flags);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  int solverIterations() const { return solverIterations_; }
  void SetSolverIterations(int iterations);
  // Bumped by every SetSolverIterations anywhere: joints look at their bodies'
  // counts again only when it moved.
  static std::uint32_t solverIterationChanges() { return iterationChanges_; }
  // Local to the body's object. Computed from the colliders unless set.
  Vector3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(Vector3 local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vector3 w);

  // The body's pose (the object's pose); setting it teleports the body.
  Vector3 position() const;
  Quaternion rotation() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  // Kinematic bodies travel there during the next step (pushing what is in the
  // way); other bodies are placed there at the next step.
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion q);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  // Velocity of the body at a world point (linear plus spin).
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The Bullet side (for platform/physics only); null while not in a world.
  BodyState* state() const { return state_.get(); }

 private:
  friend class PhysicsWorld;
  BodyState* Live() const;  // builds the body if the world has it pending; null without a world
  btRigidBody* LiveBody() const;
  void ApplyConstraints();  // freeze flags to Bullet's linear and angular factors

  // First: what every force, torque and velocity call reads, next to the
  // component's own object pointer.
  std::unique_ptr<BodyState> state_;
  PhysicsWorld* world_ = nullptr;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_ = 7;
  int solverIterations_ = 6;
  bool detectCollisions_ = true;
  bool automaticCenterOfMass_ = true;
  Vector3 centerOfMass_{};

  // Values set while the body is not in a world yet; applied when it is built.
  Vector3 pendingVelocity_{};
  Vector3 pendingAngularVelocity_{};

  static inline std::uint32_t iterationChanges_ = 0;
};

}  // namespace engine
