/*
 * Ties a string name to each physics component class. The names are lookup keys, so renaming a C++
 * class must leave its string alone, or data that uses the name stops matching.
 */
#include "platform/physics/register_physics.h"

#include "platform/core/type_builder.h"
#include "platform/physics/colliders.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"

namespace engine {

void RegisterPhysicsComponents() {
  RegisterComponent<Rigidbody>("Rigidbody");
  RegisterComponent<BoxCollider>("BoxCollider");
  RegisterComponent<SphereCollider>("SphereCollider");
  RegisterComponent<CapsuleCollider>("CapsuleCollider");
  RegisterComponent<MeshCollider>("MeshCollider");
  RegisterComponent<TerrainCollider>("TerrainCollider");
  RegisterComponent<HingeJoint>("HingeJoint");
  RegisterComponent<FixedJoint>("FixedJoint");
}

}  // namespace engine
