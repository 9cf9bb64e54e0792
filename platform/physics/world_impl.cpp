#include "platform/physics/world_impl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <bit>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {

// Colliders of one body sit in one compound: their own layers are checked child by child.
bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
  const int la = a->getUserIndex(), lb = b->getUserIndex();
  if (la < 0 || lb < 0) return true;
  return !Physics::GetIgnoreLayerCollision(la, lb);
}

const PhysicMaterial& MaterialOf(const Collider* c) {
  static const PhysicMaterial kDefault;
  return c && c->sharedMaterial() ? *c->sharedMaterial() : kDefault;
}

// Friction and bounce of each contact: the average of the two colliders' materials.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
  const PhysicMaterial& m0 = MaterialOf(ColliderOf(w0->getCollisionObject(), w0->getCollisionShape(), index0));
  const PhysicMaterial& m1 = MaterialOf(ColliderOf(w1->getCollisionObject(), w1->getCollisionShape(), index1));
  cp.m_combinedFriction = std::max(0.0f, (m0.dynamicFriction + m1.dynamicFriction) * 0.5f);
  cp.m_combinedRestitution = std::max(0.0f, (m0.bounciness + m1.bounciness) * 0.5f);
  return true;
}

// What the broadphase filter asks of a collision object, found in one look:
// the body it moves with (null when static) and its layers.
struct FilterView {
  const Rigidbody* owner = nullptr;
  unsigned layers = 0;
};

inline FilterView FilterViewOf(const btCollisionObject* o) {
  if (o->getUserIndex() == int(ObjectKind::Body)) {
    const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
    const BodyState* s = rb->state();
    return {rb, s ? s->layers : 0};
  }
  if (o->getUserIndex() == int(ObjectKind::Collider)) {
    const ColliderState* s = static_cast<const Collider*>(o->getUserPointer())->state();
    return s ? FilterView{s->owner, 1u << s->layer} : FilterView{};
  }
  return {};
}

}  // namespace

namespace {

// A trigger pair exists only for its events: with nobody to call on either
// side it needs no narrow phase at all.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if ((!a->hasContactResponse() || !b->hasContactResponse()) && !ReceivesEvents(a) && !ReceivesEvents(b)) {
    if (pair.m_algorithm) {  // once: drop the contacts a former listener left (as Bullet cleans a pair)
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

WorldImpl::WorldImpl() {
  dispatcher.setNearCallback(NearCallback);
  // Moving parts travel a few centimetres a step: a looser fit in the broadphase
  // tree spares them a re-insert and a tree query on almost every step.
  gDbvtMargin = 0.5f;
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  gCompoundChildShapePairCallback = ChildShapesCollide;
  gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
  gContactAddedCallback = CombineMaterials;
}

WorldImpl::~WorldImpl() {
  gCompoundChildShapePairCallback = nullptr;
  gCompoundCompoundChildShapePairCallback = nullptr;
  gContactAddedCallback = nullptr;
}

Collider* ColliderOf(const btCollisionObject* object, const btCollisionShape* shape, int index) {
  if (shape && shape->getUserPointer()) return static_cast<Collider*>(shape->getUserPointer());
  if (!object) return nullptr;
  if (object->getUserIndex() == int(ObjectKind::Collider)) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() == int(ObjectKind::Body)) {
    const BodyState* s = static_cast<const Rigidbody*>(object->getUserPointer())->state();
    if (s && index >= 0 && std::size_t(index) < s->children.size()) return s->children[std::size_t(index)];
  }
  return nullptr;
}

Rigidbody* OwnerOf(const btCollisionObject* object) {
  if (object->getUserIndex() == int(ObjectKind::Body)) return static_cast<Rigidbody*>(object->getUserPointer());
  if (object->getUserIndex() == int(ObjectKind::Collider)) {
    const ColliderState* s = static_cast<const Collider*>(object->getUserPointer())->state();
    return s ? s->owner : nullptr;
  }
  return nullptr;
}

void RefreshEventReceivers(WorldImpl& w) {
  // Each flag goes on the Bullet object too, where the checks of every step read it.
  for (Rigidbody* rb : w.bodies) {
    BodyState& s = *rb->state();
    s.receivesEvents = rb->gameObject().hasPhysicsListener();
    if (s.body) s.body->setUserIndex2(s.receivesEvents);
  }
  for (Collider* c : w.colliders) {
    ColliderState& cs = *c->state();
    BodyState* body = cs.owner ? cs.owner->state() : nullptr;
    // Events reach a collider's object and its body's object.
    cs.receivesEvents = c->gameObject().hasPhysicsListener() || (body && cs.owner->gameObject().hasPhysicsListener());
    if (cs.object) {
      cs.object->setUserIndex2(cs.receivesEvents);
    } else if (body && cs.receivesEvents) {
      // A body's compound answers for the colliders in it.
      body->receivesEvents = true;
      if (body->body) body->body->setUserIndex2(1);
    }
  }
}

bool LayersCollide(unsigned a, unsigned b) {
  // Runs for every broadphase pair: visit only the layers that are set.
  for (unsigned rest = a; rest; rest &= rest - 1)
    if (unsigned(Physics::GetLayerCollisionMask(std::countr_zero(rest))) & b) return true;
  return false;
}

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  const FilterView va = FilterViewOf(a), vb = FilterViewOf(b);
  if (va.owner == vb.owner) return false;  // two static colliders, or two parts of one body
  if ((va.owner && !va.owner->detectCollisions()) || (vb.owner && !vb.owner->detectCollisions())) return false;
  return LayersCollide(va.layers, vb.layers);
}

VeltroDynamicsWorld::VeltroDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                         btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  getDispatchInfo().m_useContinuous = false;  // boxes from the pose alone, not swept to the predicted one
}

void VeltroDynamicsWorld::integrateTransforms(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
    const auto* rb = static_cast<const Rigidbody*>(body->getUserPointer());
    btVector3 v = body->getLinearVelocity() * body->getLinearFactor();
    btVector3 w = body->getAngularVelocity() * body->getAngularFactor();
    // Most bodies have no linear drag: their velocity is left as it is (a factor of 1 would change nothing).
    if (const float drag = std::max(0.0f, rb->drag()); drag > 0) v *= 1 / (1 + timeStep * drag);
    const float angularDrag = std::max(0.0f, rb->angularDrag());
    w = std::isinf(angularDrag) ? btVector3(0, 0, 0) : w * (1 / (1 + timeStep * angularDrag));
    const btScalar cap = std::max(0.0f, rb->maxAngularVelocity());
    const btScalar spin = w.length();
    if (spin > cap) w = spin > 0 ? w * (cap / spin) : btVector3(0, 0, 0);
    body->setLinearVelocity(v);
    body->setAngularVelocity(w);
  }
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

}  // namespace engine
