// The Bullet side of the physics world and the per-component state it keeps
// (private to platform/physics).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_events.h"

namespace engine {

class Joint;

// What a btCollisionObject's user index says it belongs to.
enum class ObjectKind : int { Body = 1, Collider = 2 };

// What the loops around every step read comes first, in one cache line; what
// a call on the component reads (Rigidbody::Live) sits together in the next.
struct alignas(64) BodyState {
  std::uint32_t seenVersion = ~0u;  // local versions up its tree then: a change means the game moved it
  bool hasMovePosition = false, hasMoveRotation = false;
  bool childrenBelow = false;       // some of its colliders sit on objects below the body's (a turret)
  bool comAtOrigin = false;         // comOffset is +0 throughout (a wheel): turning it gives +0 for any finite rotation
  Vector3 writtenPosition{};        // the object's pose as the world last saw it
  Quaternion writtenRotation{};
  Vector3 comOffset{};              // centre of mass from the object origin, object axes, world units
  btVector3 velocityBeforeStep{0, 0, 0};

  std::unique_ptr<btCompoundShape> compound;  // (declared first: it outlives the body made of it)
  std::unique_ptr<btRigidBody> body;
  bool dirty = true;
  bool receivesEvents = true;  // a component on it or on one of its colliders takes collision calls
  unsigned layers = 0;         // layers of its colliders, for the broadphase filter
  int constraints = 0;         // joints' constraints made with it as either body
  int depth = 0;
  std::vector<Collider*> children;  // solid colliders, in compound order
  std::vector<Collider*> owned;     // all colliders it is the nearest body of, in registration order

  Vector3 movePosition{};
  Quaternion moveRotation{};
};

// The centre of mass's offset from the object origin in world axes, for a body
// whose object has rotation q: where poses go between the object and Bullet.
inline Vector3 ComShift(const BodyState& s, const Quaternion& q) { return s.comAtOrigin ? Vector3{} : q * s.comOffset; }

// What the loops over bodies around each step start from, one for each body in
// Bullet, in the order of WorldImpl::bodies: the parts they use, reached without
// going through the components, so they can be fetched a few bodies ahead.
struct BodySlot {
  BodyState* state;
  btRigidBody* body;
  GameObject* object;
  bool kinematic;  // as the body was built
};

// A joint with a constraint, for the loop before each step.
struct JointSlot {
  Joint* joint;
  btTypedConstraint* constraint;
};

struct ColliderState {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // set when it stands alone (static, or a trigger)
  Rigidbody* owner = nullptr;
  std::uint64_t order = 0;  // when it was registered: its place among the colliders
  Vector3 builtScale{};  // the lossy scale its shape was built for
  int layer = 0;
  Vector3 writtenPosition{};
  Quaternion writtenRotation{};
  std::uint32_t seenVersion = ~0u;  // world version of its transform when last pushed
  std::uint32_t pathVersion = ~0u;  // local versions from it up to its body's object, when last placed in the compound
  bool shapeDirty = true;
  bool attachPending = true;  // its body may have changed: looked for again at the next re-attach
  bool warned = false;
  bool receivesEvents = true;  // a component on its object or its body's takes collision calls
};

struct JointState {
  std::unique_ptr<btTypedConstraint> constraint;
  Rigidbody* own = nullptr;
  Rigidbody* other = nullptr;
  bool hadConnectedBody = false;
  bool warned = false;
};

// A Bullet world whose transform integration also applies our drag, freeze
// flags and each body's maximum angular velocity, after the solver. Nothing
// here uses continuous collision, motion states or Bullet's own damping, so the
// passes that only serve those are left out.
class VeltroDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  VeltroDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                      btCollisionConfiguration* configuration);

 protected:
  void integrateTransforms(btScalar timeStep) override;
  void predictUnconstraintMotion(btScalar) override {}
  void createPredictiveContacts(btScalar) override {}
};

// Keeps pairs apart that the layer matrix, the body they share or their
// collision switch rule out.
class LayerFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct WorldImpl {
  WorldImpl();
  ~WorldImpl();

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  LayerFilter filter;
  VeltroDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  std::vector<Rigidbody*> bodies;     // registered, in write-back order once sorted
  std::vector<BodySlot> slots;        // those with a Bullet body, in the same order
  bool slotsDirty = true;             // bodies were built, rebuilt, removed or sorted
  std::vector<Collider*> colliders;   // registered
  std::uint64_t registrations = 0;    // colliders registered so far
  std::vector<Collider*> standalone;  // those with an object of their own, in the same order (made anew by BuildPending)
  bool standaloneDirty = true;        // some collider's own object was made or dropped
  std::vector<Joint*> joints;         // registered
  std::vector<JointSlot> jointSlots;  // those with a constraint, in the same order
  bool jointSlotsDirty = true;        // constraints were made or dropped
  bool jointsWaiting = true;          // some joint has no constraint: BuildPending tries to make them
  std::vector<Joint*> breakable;      // given a finite break threshold before the last step
  bool attachDirty = true;            // some colliders must look for their body again
  std::uint32_t attachStructureVersion = ~0u;  // Transform::structureChanges() at the last re-attach
  bool orderDirty = true;             // bodies must be sorted parents first
  bool anyDirty = true;
  unsigned matrixVersion = ~0u;
  // What the step last saw of the engine's change counters.
  std::uint32_t structureVersion = ~0u, layerVersion = ~0u, listenerVersion = ~0u;
  bool structureChanged = true;  // scales or parents changed since the last pre-step sync
  bool receiversDirty = true;    // colliders came, went or changed bodies: who takes events must be worked out again
  Vector3 gravity{std::nanf(""), 0, 0};  // what Bullet has; NaN until the first step sets it

  EventMemory events;  // what the event pass remembers between steps
};

// The collider a Bullet contact or cast result refers to (index = child index in a body's compound).
Collider* ColliderOf(const btCollisionObject* object, const btCollisionShape* shape, int index);
// The rigid body a collision object belongs to (its own body, or a trigger's owner).
Rigidbody* OwnerOf(const btCollisionObject* object);
bool LayersCollide(unsigned layersA, unsigned layersB);
// Whether any component would be called for an event of this collision object
// (asked for every manifold and near pair each step). The object carries its
// state's receivesEvents in its second user index, so the question needs no
// look beyond it; one made before any refresh (Bullet sets -1) counts as heard.
inline bool ReceivesEvents(const btCollisionObject* object) { return object->getUserIndex2() != 0; }
// Brings every body's and collider's receivesEvents up to date with its components,
// on their states and their Bullet objects
// (with nothing pending to build: it reads each collider's body as it stands).
void RefreshEventReceivers(WorldImpl& w);

}  // namespace engine
