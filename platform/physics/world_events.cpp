/*
 * Turns Bullet's contact manifolds into enter, stay and exit events and calls the component
 * handlers for them. CollectEvents merges touching points into one Touch for each collider pair,
 * sorted by key, and compares that list with the pairs remembered in WorldImpl::events. It must
 * run once for each step: a run replaces that memory, so a second one on the same contacts would
 * turn Enter into Stay. DeliverEvents works from the returned list alone, after the manifolds have
 * been read.
 */
#include "platform/physics/world_events.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

namespace engine {

namespace {

// Bullet keeps points a little apart in its manifolds; only these count as touching.
constexpr float kTouchDistance = 0.01f;

using Touch = EventMemory::Touch;

// The solver has already changed the bodies' velocities when events are collected, so this takes
// the value saved in the body's state. A collider without a body, or whose body has no state,
// counts as at rest.
Vector3 VelocityBeforeStep(const Collider& c) {
  const Rigidbody* rb = c.attachedRigidbody();
  return rb && rb->state() ? FromBt(rb->state()->velocityBeforeStep) : Vector3{};
}

bool Dynamic(const Collider& c) {
  const Rigidbody* rb = c.attachedRigidbody();
  return rb && !rb->isKinematic();
}

// takeContacts: the touch's points move into this description (its last use).
Collision Describe(Collider& self, Collider& other, Touch* touch, bool selfIsA, bool takeContacts) {
  Collision c;
  c.SetOther(&other, other.attachedRigidbody());
  c.relativeVelocity = VelocityBeforeStep(self) - VelocityBeforeStep(other);
  if (!touch) return c;
  // The touch is stored as a sees it, so b's view is negated: a normal of (0, 1, 0) for a becomes
  // (0, -1, 0) for b, and the impulse flips with it.
  const float sign = selfIsA ? 1.0f : -1.0f;
  c.impulse = touch->impulseOnA * sign;
  c.contacts = takeContacts ? std::move(touch->contactsOnA) : touch->contactsOnA;
  for (ContactPoint& p : c.contacts) {
    p.normal = p.normal * sign;
    p.thisCollider = &self;
    p.otherCollider = &other;
  }
  return c;
}

void CallOn(GameObject& object, const PhysicsEvent& e, bool sideA) {
  if (!object.hasPhysicsListener()) return;
  // Only those that hear these calls: the rest would be called for nothing.
  std::vector<Ref<Component>> targets;
  for (const auto& c : object.components())
    if (c->receivesPhysicsEvents()) targets.emplace_back(c.get());
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.get();
    // Looked up again for each target, as the handler just called may have destroyed the component
    // or the other collider.
    Collider* other = sideA ? e.b.get() : e.a.get();
    if (!c || c->destroyPending() || !other) continue;
    const Collision& col = sideA ? e.forA : e.forB;
    switch (e.kind) {
      case PhysicsEvent::Kind::Enter: e.trigger ? c->OnTriggerEnter(*other) : c->OnCollisionEnter(col); break;
      case PhysicsEvent::Kind::Stay: e.trigger ? c->OnTriggerStay(*other) : c->OnCollisionStay(col); break;
      case PhysicsEvent::Kind::Exit: e.trigger ? c->OnTriggerExit(*other) : c->OnCollisionExit(col); break;
    }
  }
}

void DeliverSide(const PhysicsEvent& e, bool sideA) {
  Collider* self = sideA ? e.a.get() : e.b.get();
  if (!self) return;
  // Both objects are found before any handler runs. The body's object stays null when it is the
  // collider's own, so that one object isn't called twice for one event.
  Ref<GameObject> own = &self->gameObject();
  Rigidbody* rb = self->attachedRigidbody();
  Ref<GameObject> bodyObject = rb && &rb->gameObject() != own.get() ? &rb->gameObject() : nullptr;
  if (own) CallOn(*own, e, sideA);
  if (bodyObject) CallOn(*bodyObject, e, sideA);
}

// The touch of a pair in the sorted list, added when it is new.
Touch& TouchOf(std::vector<Touch>& now, const EventMemory::Key& key, Collider* a, Collider* b) {
  auto it = std::lower_bound(now.begin(), now.end(), key, [](const Touch& t, const EventMemory::Key& k) { return t.key < k; });
  // Inserting at the found place keeps the list sorted, which the searches in CollectEvents rely
  // on. It may also move the entries, so a reference returned earlier must not be used after it.
  if (it == now.end() || it->key != key) it = now.insert(it, Touch{key, a, b, {}, {}});
  return *it;
}

bool Before(const EventMemory::Pair& p, const EventMemory::Key& key) { return p.key < key; }

}  // namespace

std::vector<PhysicsEvent> CollectEvents(WorldImpl& w) {
  EventMemory& memory = w.events;
  std::vector<Touch>& now = memory.now;
  now.clear();
  btDispatcher& dispatcher = w.dispatcher;
  // Points of one manifold mostly join the same pair: keep its entry at hand.
  const Collider *last0 = nullptr, *last1 = nullptr;
  Touch* last = nullptr;
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    if (manifold->getNumContacts() == 0) continue;
    if (!ReceivesEvents(manifold->getBody0()) && !ReceivesEvents(manifold->getBody1())) continue;
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& p = manifold->getContactPoint(i);
      if (p.getDistance() > kTouchDistance) continue;
      Collider* c0 = ColliderOf(manifold->getBody0(), nullptr, p.m_index0);
      Collider* c1 = ColliderOf(manifold->getBody1(), nullptr, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // The lower id is a, whichever order Bullet reports: ids 7 and 3 give the key (3, 7) with c1
      // as a, so points from several manifolds land in one touch.
      const bool zeroIsA = c0->instanceId() < c1->instanceId();
      if (c0 != last0 || c1 != last1) {
        last = zeroIsA ? &TouchOf(now, {c0->instanceId(), c1->instanceId()}, c0, c1)
                       : &TouchOf(now, {c1->instanceId(), c0->instanceId()}, c1, c0);
        last0 = c0;
        last1 = c1;
      }
      Touch& t = *last;
      // Bullet's normal points from body 1 toward body 0.
      const Vector3 normalIntoA = FromBt(p.m_normalWorldOnB) * (zeroIsA ? 1.0f : -1.0f);
      ContactPoint cp;
      cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      cp.normal = normalIntoA;
      cp.separation = p.getDistance();
      t.contactsOnA.push_back(cp);
      t.impulseOnA += normalIntoA * p.getAppliedImpulse();
    }
  }

  // Both lists are sorted by key: one walk through each pairs them up.
  std::vector<PhysicsEvent> events;
  std::vector<EventMemory::Pair>& touching = memory.next;
  touching.clear();
  auto before = memory.touching.begin();
  for (Touch& t : now) {
    // A pair skipped by the next check isn't remembered either, so if it was touching before, it
    // gets an Exit below.
    const bool trigger = t.a->isTrigger() || t.b->isTrigger();
    // Triggers need a body on one side, collisions a body that the solver moves.
    if (trigger ? !(t.a->attachedRigidbody() || t.b->attachedRigidbody()) : !(Dynamic(*t.a) || Dynamic(*t.b))) continue;
    // Keys rise in both lists, so the search resumes where the last one ended. With (1,2) and
    // (3,7) remembered and (3,7) and (4,5) touching now, (3,7) is a Stay, (4,5) an Enter, and
    // (1,2) is left for the Exit pass.
    before = std::lower_bound(before, memory.touching.end(), t.key, Before);
    const bool was = before != memory.touching.end() && before->key == t.key;
    PhysicsEvent e{was ? PhysicsEvent::Kind::Stay : PhysicsEvent::Kind::Enter, trigger, t.a, t.b, {}, {}};
    if (!trigger) {
      // The order matters: a's side copies the contact points, then b's side moves them out of the
      // touch.
      e.forA = Describe(*t.a, *t.b, &t, true, false);
      e.forB = Describe(*t.b, *t.a, &t, false, true);
    }
    events.push_back(std::move(e));
    touching.push_back({t.key, t.a, t.b, trigger});
  }
  auto still = touching.begin();
  for (const EventMemory::Pair& pair : memory.touching) {
    still = std::lower_bound(still, touching.end(), pair.key, Before);
    if (still != touching.end() && still->key == pair.key) continue;
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    // A collider that was removed or switched off leaves without an exit call.
    if (!a || !b || !a->state() || !b->state()) continue;
    // The trigger flag is the remembered one, so the exit is of the same sort as the pair's last
    // enter or stay, even if a collider's flag has changed since.
    PhysicsEvent e{PhysicsEvent::Kind::Exit, pair.trigger, a, b, {}, {}};
    if (!pair.trigger) {
      e.forA = Describe(*a, *b, nullptr, true, false);
      e.forB = Describe(*b, *a, nullptr, false, false);
    }
    events.push_back(std::move(e));
  }
  // Comes after the exit pass, which still reads the old pairs. Swapping keeps the storage of both
  // vectors for the next step.
  std::swap(memory.touching, touching);
  return events;
}

void DeliverEvents(const std::vector<PhysicsEvent>& events) {
  for (const PhysicsEvent& e : events) {
    // Side a hears first. If its handlers destroy b's collider, DeliverSide finds nothing for b
    // and skips it.
    DeliverSide(e, true);
    DeliverSide(e, false);
  }
}

}  // namespace engine
