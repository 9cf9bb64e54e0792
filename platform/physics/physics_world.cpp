#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_events.h"
#include "platform/physics/world_impl.h"

namespace engine {

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

int DepthOf(const GameObject& o) {
  int depth = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// Where a collider's shape sits in the world: the object's pose moved to the shape's centre.
btTransform ShapePose(const Collider& c) {
  const Transform& t = c.transform();
  return ToBt(t.TransformPoint(c.ShapeCenter()), t.rotation());
}

// Sum of the local versions from an object up to (not including) `above`, or
// up to its root: it changes whenever the object's place under `above` (or in
// the world) may have. The counters only grow, so a change never cancels out.
std::uint32_t PathVersion(const GameObject& object, const GameObject* above = nullptr) {
  std::uint32_t v = 0;
  for (const GameObject* o = &object; o && o != above; o = o->parent()) v += o->transform().localVersion();
  return v;
}

// PathVersion of bodies one after another, summing what lies above a body once
// for a run of bodies under one parent (a tank's wheels and arms come so). Valid
// while only the bodies asked about move: none of them lies above its siblings.
class BodyVersions {
 public:
  std::uint32_t Of(const GameObject& object) {
    const GameObject* parent = object.parent();
    if (parent != parent_ || !parent) {
      parent_ = parent;
      above_ = parent ? PathVersion(*parent) : 0;
    }
    return above_ + object.transform().localVersion();
  }

 private:
  const GameObject* parent_ = nullptr;
  std::uint32_t above_ = 0;
};

// How many bodies or joints ahead a loop asks for the memory it will read.
constexpr std::size_t kAhead = 8;

// What the body loops read of a body's object: its transform, on whose first
// cache line the object keeps its parent pointer.
void PrefetchPlace(const GameObject& object) { Prefetch<sizeof(Transform)>(&object.transform()); }

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (the engine frees objects first, so this
  // is rare) are cut loose rather than left pointing at a dead world.
  WorldImpl& w = *impl_;
  for (Joint* j : w.joints) {
    DropConstraint(*j);
    j->state_.reset();
    j->world_ = nullptr;
  }
  for (Collider* c : w.colliders) {
    if (c->state_ && c->state_->object) w.world.removeCollisionObject(c->state_->object.get());
  }
  for (Rigidbody* b : w.bodies) {
    if (b->state_ && b->state_->body) w.world.removeRigidBody(b->state_->body.get());
    b->state_.reset();
    b->world_ = nullptr;
  }
  for (Collider* c : w.colliders) {
    c->state_.reset();
    c->world_ = nullptr;
  }
}

PhysicsWorld* PhysicsWorld::Current() {
  Engine* e = Engine::TryGet();
  return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

std::size_t PhysicsWorld::jointCount() const {
  std::size_t n = 0;
  for (Joint* j : impl_->joints) n += j->state_ && j->state_->constraint ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Rigidbody& body) {
  WorldImpl& w = *impl_;
  if (std::find(w.bodies.begin(), w.bodies.end(), &body) != w.bodies.end()) return;
  body.world_ = this;
  body.state_ = std::make_unique<BodyState>();
  w.bodies.push_back(&body);
  // Only colliders on its object and below can have it as their nearest body.
  MarkForAttach(body.gameObject());
  w.attachDirty = w.orderDirty = w.anyDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
  WorldImpl& w = *impl_;
  if (!body.state_) return;
  DropConstraintsOn(body);
  for (Collider* c : body.state_->owned) {
    DropObject(*c->state_);
    c->state_->owner = nullptr;
    c->state_->attachPending = true;
  }
  if (body.state_->body) {
    // Keep what the game set or the body had, in case it comes back (re-enabled).
    body.pendingVelocity_ = FromBt(body.state_->body->getLinearVelocity());
    body.pendingAngularVelocity_ = FromBt(body.state_->body->getAngularVelocity());
    w.world.removeRigidBody(body.state_->body.get());
  }
  body.state_.reset();
  Erase(w.bodies, &body);
  w.attachDirty = w.anyDirty = w.slotsDirty = true;
}

void PhysicsWorld::Add(Collider& collider) {
  WorldImpl& w = *impl_;
  if (std::find(w.colliders.begin(), w.colliders.end(), &collider) != w.colliders.end()) return;
  collider.world_ = this;
  collider.state_ = std::make_unique<ColliderState>();
  collider.state_->order = w.registrations++;
  w.colliders.push_back(&collider);
  w.attachDirty = w.anyDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  WorldImpl& w = *impl_;
  if (!collider.state_) return;
  DetachFromCompound(collider);
  DropObject(*collider.state_);
  SetOwner(collider, nullptr);
  collider.state_.reset();
  Erase(w.colliders, &collider);
  w.anyDirty = w.receiversDirty = true;
}

void PhysicsWorld::Add(Joint& joint) {
  WorldImpl& w = *impl_;
  if (std::find(w.joints.begin(), w.joints.end(), &joint) != w.joints.end()) return;
  joint.world_ = this;
  joint.state_ = std::make_unique<JointState>();
  joint.state_->hadConnectedBody = bool(joint.connectedBody);
  w.joints.push_back(&joint);
  w.anyDirty = w.jointsWaiting = true;
}

void PhysicsWorld::Remove(Joint& joint) {
  if (!joint.state_) return;
  DropConstraint(joint);
  joint.state_.reset();
  Erase(impl_->joints, &joint);
  Erase(impl_->breakable, &joint);
}

void PhysicsWorld::MarkDirty(Rigidbody& body) {
  if (!body.state_) return;
  body.state_->dirty = true;
  impl_->anyDirty = true;
}

void PhysicsWorld::MarkDirty(Collider& collider) {
  if (!collider.state_) return;
  collider.state_->shapeDirty = true;
  impl_->attachDirty = impl_->anyDirty = true;
}

void PhysicsWorld::OnSceneUnloaded() {
  // The scene's components have unregistered themselves by now; whatever is
  // left (persistent objects) keeps its place, only the contact memory goes.
  impl_->events.touching.clear();
}

// ---------------------------------------------------------------- building

void PhysicsWorld::BuildPending() {
  WorldImpl& w = *impl_;
  if (!w.anyDirty) return;
  w.anyDirty = false;
  for (Collider* c : w.colliders)
    if (c->state_->shapeDirty) RebuildShape(*c);
  if (w.attachDirty) Reattach();
  for (Rigidbody* b : w.bodies)
    if (b->state_->dirty) RebuildBody(*b);
  if (w.jointsWaiting) {
    w.jointsWaiting = false;
    for (Joint* j : w.joints)
      if (!j->state_->constraint) {
        BuildJoint(*j);
        w.jointsWaiting |= !j->state_->constraint;  // waits for its other body, or stays idle
      }
  }
  if (w.standaloneDirty) {
    w.standaloneDirty = false;
    w.standalone.clear();
    for (Collider* c : w.colliders)
      if (c->state_->object) w.standalone.push_back(c);
  }
}

void PhysicsWorld::SetOwner(Collider& c, Rigidbody* owner) {
  ColliderState& cs = *c.state_;
  if (cs.owner && cs.owner->state_) Erase(cs.owner->state_->owned, &c);
  cs.owner = owner;
  if (!owner) return;
  std::vector<Collider*>& owned = owner->state_->owned;
  const auto later = [](std::uint64_t order, const Collider* other) { return order < other->state_->order; };
  owned.insert(std::upper_bound(owned.begin(), owned.end(), cs.order, later), &c);
}

void PhysicsWorld::DropObject(ColliderState& cs) {
  if (!cs.object) return;
  impl_->world.removeCollisionObject(cs.object.get());
  cs.object.reset();
  impl_->standaloneDirty = true;
}

void PhysicsWorld::DetachFromCompound(Collider& c) {
  ColliderState& cs = *c.state_;
  if (!cs.owner || !cs.owner->state_) return;
  BodyState& bs = *cs.owner->state_;
  auto it = std::find(bs.children.begin(), bs.children.end(), &c);
  if (it == bs.children.end()) return;
  // The compound points at this collider's shape: take it out before the shape goes.
  bs.compound->removeChildShapeByIndex(int(it - bs.children.begin()));
  bs.children.erase(it);
  bs.dirty = true;
  impl_->anyDirty = true;
}

void PhysicsWorld::RebuildShape(Collider& c) {
  WorldImpl& w = *impl_;
  ColliderState& cs = *c.state_;
  DetachFromCompound(c);
  DropObject(cs);
  cs.builtScale = c.transform().lossyScale();
  cs.shape = c.BuildShape(Abs(cs.builtScale));
  cs.layer = c.gameObject().layer();
  if (cs.shape) {
    cs.shape->setUserPointer(&c);
    cs.shape->setUserIndex(cs.layer);
  }
  cs.shapeDirty = false;
  if (cs.owner && cs.owner->state_) cs.owner->state_->dirty = true;
  cs.attachPending = w.attachDirty = true;
  c.ShapeBuilt();
}

void PhysicsWorld::MarkForAttach(const GameObject& object) {
  for (const auto& component : object.components())
    if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->state_) c->state_->attachPending = true;
  for (const auto& child : object.children()) MarkForAttach(*child);
}

// Only colliders whose body may have changed look for it again: those added or
// rebuilt, those below a body added or removed, and all after some re-parenting.
// They are visited in registration order, which is the order Bullet gets them in.
void PhysicsWorld::Reattach() {
  WorldImpl& w = *impl_;
  w.attachDirty = false;
  w.receiversDirty = true;
  const bool all = w.attachStructureVersion != Transform::structureChanges();
  w.attachStructureVersion = Transform::structureChanges();
  for (Collider* c : w.colliders) {
    ColliderState& cs = *c->state_;
    if (!cs.attachPending && !all) continue;
    cs.attachPending = false;
    Rigidbody* owner = nullptr;
    for (GameObject* o = &c->gameObject(); o && !owner; o = o->parent()) {
      Rigidbody* rb = o->GetComponent<Rigidbody>();
      if (rb && rb->state_) owner = rb;
    }
    const bool inCompound =
        cs.owner && cs.owner->state_ &&
        std::find(cs.owner->state_->children.begin(), cs.owner->state_->children.end(), c) != cs.owner->state_->children.end();
    const bool wantCompound = owner && !c->isTrigger() && cs.shape;
    if (owner != cs.owner || inCompound != wantCompound) {
      DetachFromCompound(*c);
      if (cs.owner && cs.owner->state_) cs.owner->state_->dirty = true;
      if (owner) owner->state_->dirty = true;
      SetOwner(*c, owner);
      DropObject(cs);
    }
    if (!wantCompound && cs.shape && !cs.object) PlaceStandalone(*c);
  }
}

void PhysicsWorld::PlaceStandalone(Collider& c) {
  ColliderState& cs = *c.state_;
  cs.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *cs.object;
  o.setCollisionShape(cs.shape.get());
  o.setWorldTransform(ShapePose(c));
  o.setUserPointer(&c);
  o.setUserIndex(int(ObjectKind::Collider));
  o.setUserIndex2(cs.receivesEvents);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (cs.owner) {
    // A trigger that rides on a body: moved by us, never asleep.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o.setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  }
  o.setCollisionFlags(flags);
  o.setFriction(0.6f);
  cs.writtenPosition = c.transform().position();
  cs.writtenRotation = c.transform().rotation();
  impl_->world.addCollisionObject(&o);
  impl_->standaloneDirty = true;
}

void PhysicsWorld::RebuildBody(Rigidbody& rb) {
  WorldImpl& w = *impl_;
  BodyState& s = *rb.state_;
  DropConstraintsOn(rb);

  btVector3 velocity = ToBt(rb.pendingVelocity_), spin = ToBt(rb.pendingAngularVelocity_);
  if (s.body) {
    velocity = s.body->getLinearVelocity();
    spin = s.body->getAngularVelocity();
    w.world.removeRigidBody(s.body.get());
    s.body.reset();
  }

  const Transform& t = rb.transform();
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  const Quaternion inverse = Quaternion::Inverse(rotation);
  const Vector3 scale = Abs(t.lossyScale());

  // Solid colliders that move with this body, with their poses in the object's frame;
  // those of its colliders that stand alone (triggers) are placed once the body is in.
  std::vector<Collider*> riding;
  s.children.clear();
  s.childrenBelow = false;
  std::vector<btTransform> poses;
  std::vector<float> volumes;
  s.layers = 1u << rb.gameObject().layer();
  float totalVolume = 0;
  Vector3 weighted{};
  for (Collider* c : s.owned) {
    if (c->state_->object) riding.push_back(c);
    if (c->isTrigger() || !c->state_->shape) continue;
    const Vector3 p = inverse * (c->transform().TransformPoint(c->ShapeCenter()) - position);
    const Quaternion q = inverse * c->transform().rotation();
    const float v = std::max(0.0f, c->Volume(Abs(c->transform().lossyScale())));
    s.children.push_back(c);
    s.childrenBelow |= &c->gameObject() != &rb.gameObject();
    c->state_->pathVersion = ~0u;
    poses.push_back(ToBt(p, q));
    volumes.push_back(v);
    totalVolume += v;
    weighted += p * v;
    s.layers |= 1u << c->state_->layer;
  }
  if (rb.automaticCenterOfMass_) {
    s.comOffset = totalVolume > 0 ? weighted / totalVolume : Vector3{};
    rb.centerOfMass_ = {scale.x > 0 ? s.comOffset.x / scale.x : 0, scale.y > 0 ? s.comOffset.y / scale.y : 0,
                        scale.z > 0 ? s.comOffset.z / scale.z : 0};
  } else {
    s.comOffset = Vector3::Scale(rb.centerOfMass_, scale);
  }
  s.comAtOrigin = !std::signbit(s.comOffset.x) && !std::signbit(s.comOffset.y) && !std::signbit(s.comOffset.z) &&
                  s.comOffset == Vector3{};

  s.compound = std::make_unique<btCompoundShape>(true, int(s.children.size()));
  const btVector3 com = ToBt(s.comOffset);
  for (std::size_t i = 0; i < s.children.size(); ++i) {
    poses[i].setOrigin(poses[i].getOrigin() - com);
    s.compound->addChildShape(poses[i], s.children[i]->state_->shape.get());
  }

  // Mass spread over the children by volume; inertia summed about the centre of
  // mass (each child's own inertia along the body axes, plus its offset).
  const float mass = rb.isKinematic_ ? 0.0f : std::max(rb.mass_, 1e-7f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    if (totalVolume > 0) {
      for (std::size_t i = 0; i < s.children.size(); ++i) {
        const float m = mass * volumes[i] / totalVolume;
        if (m <= 0) continue;
        btVector3 local;
        s.children[i]->state_->shape->calculateLocalInertia(m, local);
        const btVector3 d = poses[i].getOrigin();
        inertia += local + m * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                         d.x() * d.x() + d.y() * d.y());
      }
    } else if (!s.children.empty()) {
      s.compound->calculateLocalInertia(mass, inertia);
    }
    if (inertia.isZero()) inertia.setValue(mass, mass, mass);
  }

  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, s.compound.get(), inertia);
  info.m_startWorldTransform = ToBt(position + rotation * s.comOffset, rotation);
  s.body = std::make_unique<btRigidBody>(info);
  btRigidBody& b = *s.body;
  b.setUserPointer(&rb);
  b.setUserIndex(int(ObjectKind::Body));
  b.setUserIndex2(s.receivesEvents);
  int flags = b.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (rb.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.setCollisionFlags(flags);  // (BT_DISABLE_WORLD_GRAVITY is a body flag: as a collision flag it would mean static)
  b.setFlags(rb.useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
  if (rb.isKinematic_) b.setActivationState(DISABLE_DEACTIVATION);
  const float threshold = std::sqrt(2 * std::max(0.0f, Physics::sleepThreshold));
  b.setSleepingThresholds(threshold, threshold);
  w.world.addRigidBody(&b);
  if (!rb.useGravity_) b.setGravity(btVector3(0, 0, 0));
  rb.ApplyConstraints();
  if (!rb.isKinematic_) {
    b.setLinearVelocity(velocity * b.getLinearFactor());
    b.setAngularVelocity(spin * b.getAngularFactor());
  }
  rb.pendingVelocity_ = rb.pendingAngularVelocity_ = Vector3{};

  for (Collider* c : riding) c->state_->object->setWorldTransform(ShapePose(*c));

  s.writtenPosition = position;
  s.writtenRotation = rotation;
  s.seenVersion = PathVersion(rb.gameObject());
  s.depth = DepthOf(rb.gameObject());
  s.dirty = false;
  w.orderDirty = w.slotsDirty = true;
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::DropConstraint(Joint& j) {
  if (!j.state_ || !j.state_->constraint) return;
  impl_->world.removeConstraint(j.state_->constraint.get());
  j.state_->constraint.reset();
  impl_->jointSlotsDirty = impl_->jointsWaiting = true;
  for (Rigidbody* body : {j.state_->own, j.state_->other})
    if (body && body->state_) --body->state_->constraints;
  j.state_->own = j.state_->other = nullptr;
}

void PhysicsWorld::DropConstraintsOn(Rigidbody& body) {
  if (body.state_->constraints == 0) return;  // (a shell: no joint to look through)
  for (Joint* j : impl_->joints)
    if (j->state_ && (j->state_->own == &body || j->state_->other == &body)) DropConstraint(*j);
}

void PhysicsWorld::Remake(Joint& j) {
  DropConstraint(j);
  BuildJoint(j);
}

void PhysicsWorld::BuildJoint(Joint& j) {
  JointState& js = *j.state_;
  Rigidbody* own = j.GetComponent<Rigidbody>();
  if (!own || !own->state_) {
    if (!js.warned) Log::Warning(std::string(j.typeName()) + " on " + j.gameObject().path() + " needs a Rigidbody on the same object; it does nothing.");
    js.warned = true;
    return;
  }
  Rigidbody* other = j.connectedBody.get();
  // A connected body that was removed leaves the joint idle rather than pinning it to the world.
  if (js.hadConnectedBody && !other) return;
  if (other && (!other->state_ || !other->state_->body)) return;  // waits until the other body is in
  if (other == own) {
    if (!js.warned) Log::Warning(std::string(j.typeName()) + " on " + j.gameObject().path() + " is connected to its own body; it does nothing.");
    js.warned = true;
    return;
  }
  js.constraint = j.MakeConstraint(*own->state_->body, other ? other->state_->body.get() : nullptr);
  if (!js.constraint) return;
  js.own = own;
  js.other = other;
  ++own->state_->constraints;
  if (other) ++other->state_->constraints;
  js.hadConnectedBody = other != nullptr;
  j.iterationInputs_.reset();  // worked out with its bodies at the next sync
  impl_->world.addConstraint(js.constraint.get(), !j.enableCollision);
  impl_->jointSlotsDirty = true;
}

// Only joints that were given a finite break threshold before the step can have broken in it.
void PhysicsWorld::BreakJoints() {
  for (Joint* j : impl_->breakable) {
    if (!j->state_ || !j->state_->constraint || j->state_->constraint->isEnabled()) continue;
    DropConstraint(*j);
    j->state_->hadConnectedBody = true;  // stays idle until it is gone
    Engine::Get().Destroy(j);
  }
}

// ---------------------------------------------------------------- the step

// Shapes are built from their fields once (Refresh() rebuilds them); scales,
// layers and event receivers are looked at again only when the engine's
// counters say that some scale, parent, layer or listener changed.
void PhysicsWorld::CheckForChanges() {
  WorldImpl& w = *impl_;
  if (w.structureVersion != Transform::structureChanges()) {
    w.structureVersion = Transform::structureChanges();
    w.structureChanged = true;
    for (Collider* c : w.colliders)
      if (!c->state_->shapeDirty && !(c->transform().lossyScale() == c->state_->builtScale)) MarkDirty(*c);
  }
  if (w.layerVersion != GameObject::layerChanges()) {
    w.layerVersion = GameObject::layerChanges();
    for (Collider* c : w.colliders) {
      ColliderState& cs = *c->state_;
      const int layer = c->gameObject().layer();
      if (cs.shapeDirty || layer == cs.layer) continue;
      cs.layer = layer;
      if (cs.shape) cs.shape->setUserIndex(layer);
      if (cs.object) {
        w.world.refreshBroadphaseProxy(cs.object.get());
      } else if (cs.owner && cs.owner->state_) {
        cs.owner->state_->dirty = true;  // its layer set changes
        w.anyDirty = true;
      }
    }
    for (Rigidbody* b : w.bodies)
      if (b->state_->body && !(b->state_->layers >> b->gameObject().layer() & 1u)) MarkDirty(*b);
  }
  if (w.receiversDirty || w.listenerVersion != GameObject::physicsListenerChanges()) {
    w.listenerVersion = GameObject::physicsListenerChanges();
    w.receiversDirty = false;
    BuildPending();  // colliders' bodies settled first: the refresh reads them
    RefreshEventReceivers(w);
  }
}

void PhysicsWorld::RefreshSlots() {
  WorldImpl& w = *impl_;
  if (!w.slotsDirty) return;
  w.slotsDirty = false;
  w.slots.clear();
  for (Rigidbody* rb : w.bodies)
    if (BodyState* s = rb->state_.get(); s->body) w.slots.push_back({s, s->body.get(), &rb->gameObject(), rb->isKinematic_});
}

void PhysicsWorld::SyncBeforeStep(float step) {
  WorldImpl& w = *impl_;
  const Vector3 g = Physics::gravity();
  if (!(g == w.gravity)) {
    w.gravity = g;
    w.world.setGravity(ToBt(g));
  }
  w.world.getSolverInfo().m_numIterations = std::max(1, Physics::defaultSolverIterations);
  if (w.matrixVersion != Physics::matrixVersion_) {
    w.matrixVersion = Physics::matrixVersion_;
    btCollisionObjectArray& all = w.world.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) w.world.refreshBroadphaseProxy(all[i]);
  }

  const bool structureChanged = w.structureChanged;
  w.structureChanged = false;
  RefreshSlots();
  BodyVersions versions;  // nothing moves a transform here
  for (std::size_t i = 0; i < w.slots.size(); ++i) {
    if (i + kAhead < w.slots.size()) {
      const BodySlot& next = w.slots[i + kAhead];
      Prefetch<kCacheLine>(next.state);
      PrefetchPlace(*next.object);
      Prefetch<sizeof(btVector3)>(&next.body->getLinearVelocity());
    }
    const BodySlot& slot = w.slots[i];
    BodyState& s = *slot.state;
    btRigidBody& b = *slot.body;
    const Transform& t = slot.object->transform();
    const std::uint32_t version = versions.Of(*slot.object);
    if (s.hasMovePosition || s.hasMoveRotation) {
      const Vector3 p = s.hasMovePosition ? s.movePosition : t.position();
      const Quaternion q = s.hasMoveRotation ? s.moveRotation : t.rotation();
      const btTransform target = ToBt(p + ComShift(s, q), q);
      b.setWorldTransform(target);
      if (!slot.kinematic) b.setInterpolationWorldTransform(target);
      b.activate(true);
    } else if (version != s.seenVersion) {
      const Vector3 p = t.position();
      const Quaternion q = t.rotation();
      if (!(p == s.writtenPosition) || !(q == s.writtenRotation)) {
        // The game placed the object itself: the body follows without a push.
        const btTransform target = ToBt(p + ComShift(s, q), q);
        b.setWorldTransform(target);
        b.setInterpolationWorldTransform(target);
        b.activate(true);  // awake, so Bullet refreshes its box at the start of the step
      }
    }
    s.seenVersion = version;

    s.velocityBeforeStep = b.getLinearVelocity();
    if (!s.childrenBelow) continue;
    // Colliders on child objects (a turning turret) keep their place on the body;
    // only those whose place may have changed are worked out again.
    bool childMoved = false;
    Quaternion inverse;
    bool haveInverse = false;
    for (std::size_t k = 0; k < s.children.size(); ++k) {
      const Collider& c = *s.children[k];
      if (&c.gameObject() == slot.object) continue;
      ColliderState& cs = *c.state_;
      const std::uint32_t path = PathVersion(c.gameObject(), slot.object);
      if (path == cs.pathVersion && !structureChanged) continue;
      cs.pathVersion = path;
      if (!haveInverse) inverse = Quaternion::Inverse(t.rotation()), haveInverse = true;
      const Vector3 cp = inverse * (c.transform().TransformPoint(c.ShapeCenter()) - t.position()) - s.comOffset;
      const btTransform pose = ToBt(cp, inverse * c.transform().rotation());
      if (pose == s.compound->getChildTransform(int(k))) continue;
      s.compound->updateChildTransform(int(k), pose, false);
      childMoved = true;
    }
    if (childMoved) {
      s.compound->recalculateLocalAabb();
      if (!b.isActive()) w.world.updateSingleAabb(&b);  // Bullet refreshes only awake bodies' boxes
    }
  }

  // Colliders that stand alone follow their objects when those moved.
  for (Collider* c : w.standalone) {
    ColliderState& cs = *c->state_;
    const Transform& t = c->transform();
    const std::uint32_t version = t.worldVersion();
    if (version == cs.seenVersion) continue;
    cs.seenVersion = version;
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    if (p == cs.writtenPosition && q == cs.writtenRotation) continue;
    cs.writtenPosition = p;
    cs.writtenRotation = q;
    cs.object->setWorldTransform(ShapePose(*c));
    w.world.updateSingleAabb(cs.object.get());
  }

  RefreshJointSlots();
  w.breakable.clear();
  for (std::size_t i = 0; i < w.jointSlots.size(); ++i) {
    if (i + kAhead < w.jointSlots.size()) {
      const JointSlot& next = w.jointSlots[i + kAhead];
      Prefetch<sizeof(HingeJoint)>(next.joint);  // the largest joint, its settings and what it keeps of them
      Prefetch<kCacheLine>(next.constraint);
    }
    const JointSlot& slot = w.jointSlots[i];
    // A hinge whose settings outgrew its constraint makes a new one in here:
    // its slot's constraint is not read again, and the slots are made anew.
    slot.joint->UpdateConstraint(*slot.constraint, step);
    if (!std::isinf(slot.joint->breakForce)) w.breakable.push_back(slot.joint);
  }
}

void PhysicsWorld::RefreshJointSlots() {
  WorldImpl& w = *impl_;
  if (!w.jointSlotsDirty) return;
  w.jointSlotsDirty = false;
  w.jointSlots.clear();
  for (Joint* j : w.joints)
    if (j->state_->constraint) w.jointSlots.push_back({j, j->state_->constraint.get()});
}

void PhysicsWorld::WriteBack() {
  WorldImpl& w = *impl_;
  if (w.orderDirty) {
    std::stable_sort(w.bodies.begin(), w.bodies.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->state_->depth < b->state_->depth; });
    w.orderDirty = false;
    w.slotsDirty = true;
  }
  RefreshSlots();
  BodyVersions versions;  // asked right after each write, so what it keeps is never stale
  for (std::size_t i = 0; i < w.slots.size(); ++i) {
    if (i + kAhead < w.slots.size()) {
      const BodySlot& next = w.slots[i + kAhead];
      Prefetch<kCacheLine>(next.state);
      PrefetchPlace(*next.object);
      Prefetch<kCacheLine * 4>(next.body);  // the pose and the activation state
    }
    const BodySlot& slot = w.slots[i];
    BodyState& s = *slot.state;
    const bool moved = slot.kinematic ? (s.hasMovePosition || s.hasMoveRotation) : slot.body->isActive();
    s.hasMovePosition = s.hasMoveRotation = false;
    if (!moved) continue;
    const btTransform& pose = slot.body->getWorldTransform();
    const Quaternion q = FromBt(pose.getRotation());
    Transform& t = slot.object->transform();
    const Vector3 p = FromBt(pose.getOrigin()) - ComShift(s, q);
    t.SetPositionAndRotation(p, q);
    // The world pose is left to be worked out when someone reads it; what the
    // body was given stands for it until the game moves the object again.
    s.writtenPosition = p;
    s.writtenRotation = q;
    s.seenVersion = versions.Of(*slot.object);
  }
  // Triggers riding on bodies follow them at once, so casts after the step see them in place.
  for (Collider* c : w.standalone) {
    ColliderState& cs = *c->state_;
    if (!cs.owner) continue;
    const Transform& t = c->transform();
    const std::uint32_t version = t.worldVersion();
    if (version == cs.seenVersion) continue;
    cs.seenVersion = version;
    cs.writtenPosition = t.position();
    cs.writtenRotation = t.rotation();
    cs.object->setWorldTransform(ShapePose(*c));
    w.world.updateSingleAabb(cs.object.get());
  }
}

void PhysicsWorld::PhysicsStep(float step) {
  WorldImpl& w = *impl_;
  CheckForChanges();
  BuildPending();
  SyncBeforeStep(step);
  // Exactly one Bullet step of the fixed step: no sub-stepping, no interpolation.
  w.world.stepSimulation(step, 0, step);
  BreakJoints();
  WriteBack();
  std::vector<PhysicsEvent> events = CollectEvents(w);
  DeliverEvents(events);
}

}  // namespace engine
