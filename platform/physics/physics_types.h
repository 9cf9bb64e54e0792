// Small value types shared by the physics components: force modes, freeze
// flags, cast options, surface materials and the joint drive settings.
#pragma once

#include "platform/core/type_builder.h"

namespace engine {

// How AddForce / AddTorque treat their vector (as in the engine the game was written for).
enum class ForceMode {
  Force,           // continuous, mass-dependent: applied over the next step
  Acceleration,    // continuous, ignores mass
  Impulse,         // instant, mass-dependent
  VelocityChange,  // instant, ignores mass
};

// Whether a cast reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Freeze flags of a rigid body, per world axis (bit values the game's data uses).
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezePosition = 14;
inline constexpr int FreezeRotation = 112;
inline constexpr int FreezeAll = 126;
}  // namespace RigidbodyConstraints

// Surface material, shared by every collider that holds it: changing it changes them all.
// Two touching surfaces use the average of their frictions and of their bouncinesses.
struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0;
  static void Reflect(StructBuilder<PhysicMaterial>& b) {
    b.field("dynamicFriction", &PhysicMaterial::dynamicFriction)
        .field("staticFriction", &PhysicMaterial::staticFriction)
        .field("bounciness", &PhysicMaterial::bounciness);
  }
};

// Spring of a hinge: torque = spring * (target - angle) - damper * angular speed.
// spring in N·m per radian, damper in N·m·s per radian, targetPosition in degrees.
struct JointSpring {
  float spring = 0;
  float damper = 0;
  float targetPosition = 0;
  static void Reflect(StructBuilder<JointSpring>& b) {
    b.field("spring", &JointSpring::spring).field("damper", &JointSpring::damper)
        .field("targetPosition", &JointSpring::targetPosition);
  }
};

// Angle limits of a hinge, degrees, relative to the pose the joint was made in.
struct JointLimits {
  float min = 0;
  float max = 0;
  static void Reflect(StructBuilder<JointLimits>& b) { b.field("min", &JointLimits::min).field("max", &JointLimits::max); }
};

// Motor of a hinge: drives toward targetVelocity (degrees per second) with at most
// force (N·m). With freeSpin the motor only speeds the hinge up, never brakes it.
struct JointMotor {
  float targetVelocity = 0;
  float force = 0;
  bool freeSpin = false;
  static void Reflect(StructBuilder<JointMotor>& b) {
    b.field("targetVelocity", &JointMotor::targetVelocity).field("force", &JointMotor::force)
        .field("freeSpin", &JointMotor::freeSpin);
  }
};

}  // namespace engine
