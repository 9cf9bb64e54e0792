// Rigidbody2D: a Box2D body for its object and the colliders below it (up to the next body).
// The golf ball is one; the world writes a dynamic body's pose back to the transform after each step.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float drag = 0;         // linear damping
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;

  static void Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.field("bodyType", &Rigidbody2D::bodyType)
        .field("mass", &Rigidbody2D::mass)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("drag", &Rigidbody2D::drag)
        .field("angularDrag", &Rigidbody2D::angularDrag)
        .field("freezeRotation", &Rigidbody2D::freezeRotation)
        .field("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode)
        .field("simulated", &Rigidbody2D::simulated_);
  }

  // World units per second; angular velocity in degrees per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Pose of the body (teleports when set; the transform follows).
  Vector2 position() const;
  void SetPosition(Vector2 p);
  float rotation() const;  // degrees about z
  void SetRotation(float degrees);

  // Force: accumulated and applied over the next physics step. Impulse: a change of momentum at once.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves there during the next step, pushing what is in the way.
  void MovePosition(Vector2 p);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

  void OnEnable() override;
  void OnDisable() override;

  // The world's handle (null until the body exists).
  b2Body* body() const { return body_; }

 private:
  friend class Physics2DWorld;
  b2Body* body_ = nullptr;
  bool simulated_ = true;
  Vector2 pendingForce_{};
  float pendingTorque_ = 0;
  bool hasMove_ = false;
  Vector2 moveTarget_{};
  Vector2 velocityBeforeMove_{};
  float appliedMass_ = -1;  // mass last given to Box2D; -1 after the fixtures changed
  // The transform pose last written to or read from the body: a different one was moved by game code.
  Vector3 syncedPosition_{};
  Quaternion syncedRotation_{};
};

}  // namespace engine
