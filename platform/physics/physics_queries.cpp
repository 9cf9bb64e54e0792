/*
 * Answers ray, sphere sweep and sphere overlap questions against the Bullet world. Each call first
 * has pending shapes and bodies built, then makes a filter from the layer mask and trigger choice
 * and hands it to a callback object. Bullet calls back for each candidate, the callback turns the
 * hit into a collider, filters it and keeps it, and the caller gets the result in an order that
 * does not depend on memory addresses. The world must be built before the filter and the cast,
 * since both read the state that building leaves behind.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

namespace engine {

namespace {

// Bullet works in floats: "as far as you like" becomes a long but finite reach.
constexpr float kFarthest = 1e5f;

// The filter of one query. It is made right before the cast and copied into the callback, as its
// view of the layers holds only for that moment.
struct Query {
  int layerMask;
  bool triggers;
  // Whether each body's layer set covers its colliders' layers as they are now: not so when some
  // layer changed after the last step looked (the next step brings the sets up to date).
  bool bodyLayersCurrent = false;
  // Refuses null and colliders not registered with a world. The layer is read from the object
  // itself, not from the built state, so a layer change counts at once.
  bool Accepts(const Collider* c) const {
    return c && c->state() && LayerMaskHas(c->gameObject().layer()) && (triggers || !c->isTrigger());
  }
  // Mask 5 has bits 0 and 2 set, so it takes layers 0 and 2. The cast to unsigned makes the shift
  // plain for a mask of -1, which takes every layer. The layer must be 0 to 31.
  bool LayerMaskHas(int layer) const { return (unsigned(layerMask) >> layer) & 1u; }
  // Whether a hit on this object can name a collider the query takes (the cases of ColliderOf
  // without a shape): when none can, Bullet need not test the object's shape at all.
  bool MayAccept(const btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // An object of this kind stands for one collider, so the answer here is exact.
    if (object->getUserIndex() == int(ObjectKind::Collider)) return Accepts(static_cast<Collider*>(object->getUserPointer()));
    if (object->getUserIndex() != int(ObjectKind::Body)) return false;
    const BodyState* s = static_cast<const Rigidbody*>(object->getUserPointer())->state();
    // A quick no for the whole body when none of its layers is in the mask. A stale set could lack
    // a layer that a child has just moved to and lose a real hit, so it is consulted only while
    // current.
    if (!s || (bodyLayersCurrent && !(s->layers & unsigned(layerMask)))) return false;
    // Children may differ in layer, and the set also holds the body's own layer, so a match there
    // is only a maybe; one acceptable child is enough to test the shape.
    return std::any_of(s->children.begin(), s->children.end(), [&](const Collider* c) { return Accepts(c); });
  }
};

// An explicit Ignore or Collide wins over the global flag, which is read anew for each query.
bool HitTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

Query QueryFor(const WorldImpl& w, int layerMask, QueryTriggerInteraction triggers) {
  return {layerMask, HitTriggers(triggers), w.layerVersion == GameObject::layerChanges()};
}

// Lets a query see colliders and bodies added or changed since the last step. It does not copy the
// poses of objects that merely moved; the step does that. Returns null when there is no engine or
// no physics system.
WorldImpl* ReadyWorld() {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return nullptr;
  world->BuildPending();
  return &world->impl();
}

// One hit per collider: the nearest.
class Hits {
 public:
  // One collider can be hit several times, for instance on several triangles. Fractions 0.6, 0.4,
  // 0.5 leave 0.4, with the point and normal of that same hit; on equal fractions the first stays.
  void Add(Collider* c, float fraction, const btVector3& point, const btVector3& normal) {
    auto [it, fresh] = best_.try_emplace(c, Entry{fraction, point, normal});
    if (!fresh && fraction < it->second.fraction) it->second = {fraction, point, normal};
  }
  // The length must be the one the cast ran over, because fractions are parts of it: 0.25 of a
  // reach of 40 is a distance of 10.
  std::vector<RaycastHit> Sorted(float length) const {
    std::vector<RaycastHit> out;
    out.reserve(best_.size());
    for (const auto& [c, e] : best_) out.push_back({FromBt(e.point), FromBt(e.normal).normalized(), e.fraction * length, c});
    // The map is walked in address order, which can differ from run to run. Comparing distance and
    // then instance id gives equal hits a repeatable order.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
      return a.distance < b.distance || (a.distance == b.distance && a.collider->instanceId() < b.collider->instanceId());
    });
    return out;
  }

 private:
  struct Entry {
    float fraction;
    btVector3 point, normal;
  };
  std::map<Collider*, Entry> best_;
};

Collider* RayCollider(const btCollisionWorld::LocalRayResult& r) {
  // Bullet gives no shape info for a hit on a simple shape; -1 then says there is no part index.
  const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  return ColliderOf(r.m_collisionObject, nullptr, index);
}

btVector3 RayNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  // A normal is a direction, so only the rotation of the object's pose is applied, not its
  // position.
  return normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
}

class RayHits : public btCollisionWorld::RayResultCallback {
 public:
  RayHits(const btVector3& from, const btVector3& to, Query q) : from_(from), to_(to), query_(q) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return query_.MayAccept(proxy); }
  // Returning the closest fraction unchanged leaves the ray at full length. Returning the hit's
  // own fraction would make Bullet skip colliders farther away.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = RayCollider(r);
    if (!query_.Accepts(c)) return m_closestHitFraction;
    hits.Add(c, float(r.m_hitFraction), from_.lerp(to_, r.m_hitFraction), RayNormal(r, normalInWorldSpace));
    return m_closestHitFraction;  // keep going: every collider along the ray
  }
  Hits hits;

 private:
  btVector3 from_, to_;
  Query query_;
};

// The hit RayHits would sort first, kept as the hits come: nearest distance, then lowest instance id,
// and for one collider its nearest fraction.
class NearestRayHit : public btCollisionWorld::RayResultCallback {
 public:
  NearestRayHit(const btVector3& from, const btVector3& to, float length, Query q)
      : from_(from), to_(to), length_(length), query_(q) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return query_.MayAccept(proxy); }
  // Works like RayHits, but shortens the ray after each better hit, so Bullet can skip what lies
  // farther away.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = RayCollider(r);
    if (!query_.Accepts(c)) return m_closestHitFraction;
    const float fraction = float(r.m_hitFraction);
    const float distance = fraction * length_;
    // The first accepted hit has nothing to be compared with; Before reads best_ and so must not
    // run while it is null.
    if (best_ && !Before(c, fraction, distance)) return m_closestHitFraction;
    best_ = c;
    fraction_ = fraction;
    point_ = from_.lerp(to_, r.m_hitFraction);
    normal_ = RayNormal(r, normalInWorldSpace);
    // Bullet drops what lies at or past this fraction: only hits that round to a longer distance.
    float past = fraction;
    // Neighbouring fractions can round to one distance: with length 1.5 and a fraction near 0.8,
    // one step moves the distance by only 0.75 of a float step. Such a hit may still win by
    // instance id, so the limit goes up until the distance really grows. The length must be above
    // 0, which RayFor ensures; with 0 the product would stay 0 and the loop would not end.
    do past = std::nextafter(past, 2.0f);
    while (past * length_ <= distance);
    m_closestHitFraction = past;
    return m_closestHitFraction;
  }
  // Leaves the caller's hit untouched when nothing was found.
  bool Take(RaycastHit& hit) const {
    if (!best_) return false;
    hit = {FromBt(point_), FromBt(normal_).normalized(), fraction_ * length_, best_};
    return true;
  }

 private:
  // At equal distances of 5, id 9 beats id 12. For the same collider the raw fractions decide, so
  // the point and normal come from its nearest hit even when both distances round alike.
  bool Before(const Collider* c, float fraction, float distance) const {
    const float bestDistance = fraction_ * length_;
    if (distance != bestDistance) return distance < bestDistance;
    return c == best_ ? fraction < fraction_ : c->instanceId() < best_->instanceId();
  }
  btVector3 from_, to_;
  float length_;
  Query query_;
  Collider* best_ = nullptr;
  float fraction_ = 0;
  btVector3 point_, normal_;
};

// The swept counterpart of RayHits: it also keeps the sweep at full length to collect every
// collider.
class SweepHits : public btCollisionWorld::ConvexResultCallback {
 public:
  explicit SweepHits(Query q) : query_(q) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return query_.MayAccept(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = ColliderOf(r.m_hitCollisionObject, nullptr, index);
    if (!query_.Accepts(c)) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite its name, Bullet gives this point in world space. It is the contact point, while the
    // fraction measures how far the shape's centre travelled.
    hits.Add(c, float(r.m_hitFraction), r.m_hitPointLocal, normal);
    return m_closestHitFraction;
  }
  Hits hits;

 private:
  Query query_;
};

class OverlapHits : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapHits(const btCollisionObject* probe, Query q) : probe_(probe), query_(q) {}
  // Lets every object through to the shape test; the filter is applied to each contact instead.
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet may pass the probe as either of the two objects, so the other side and its index are
    // picked by comparing pointers.
    const bool zeroIsProbe = w0->getCollisionObject() == probe_;
    const btCollisionObjectWrapper* other = zeroIsProbe ? w1 : w0;
    Collider* c = ColliderOf(other->getCollisionObject(), other->getCollisionShape(), zeroIsProbe ? index1 : index0);
    // Bullet can also report points that are close but still apart, with a positive distance. Only
    // touching or overlapping ones count, and the set merges several contacts of one collider.
    if (cp.getDistance() <= 0 && query_.Accepts(c)) found.insert(c);
    return 0;
  }
  std::set<Collider*> found;

 private:
  const btCollisionObject* probe_;
  Query query_;
};

// Infinity becomes kFarthest and -3 becomes 0, which the casts refuse. NaN is caught first because
// clamp would pass it through.
float Reach(float maxDistance) { return std::isnan(maxDistance) ? 0 : std::clamp(maxDistance, 0.0f, kFarthest); }

// A ray to cast, or no world when there is nothing to cast.
struct RaySegment {
  WorldImpl* world = nullptr;
  btVector3 from, to;
  float reach = 0;
};

// The direction's length does not matter: (0, 0, 2) with a distance of 10 ends 10 units away, not
// 20. A zero direction, or a reach of 0, gives a segment without a world, which callers must check
// before using it.
RaySegment RayFor(Vector3 origin, Vector3 direction, float maxDistance) {
  WorldImpl* w = ReadyWorld();
  const float reach = Reach(maxDistance);
  if (!w || direction.sqrMagnitude() == 0 || reach <= 0) return {};
  return {w, ToBt(origin), ToBt(origin + direction.normalized() * reach), reach};
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  const RaySegment ray = RayFor(origin, direction, maxDistance);
  if (!ray.world) return {};
  RayHits cb(ray.from, ray.to, QueryFor(*ray.world, layerMask, triggers));
  ray.world->world.rayTest(ray.from, ray.to, cb);
  return cb.hits.Sorted(ray.reach);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

// Gives the same hit as the first entry of RaycastAll, without building a list. It passes the
// clamped reach, so distances round the same way in both.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  const RaySegment ray = RayFor(origin, direction, maxDistance);
  if (!ray.world) return false;
  NearestRayHit cb(ray.from, ray.to, ray.reach, QueryFor(*ray.world, layerMask, triggers));
  ray.world->world.rayTest(ray.from, ray.to, cb);
  return cb.Take(hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

// The segment's own length is the distance, up to kFarthest. Equal end points give a zero
// direction and so no hit.
bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask, QueryTriggerInteraction triggers) {
  return Raycast(start, end - start, hit, (end - start).magnitude(), layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Linecast(start, end, ignored, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int layerMask, QueryTriggerInteraction triggers) {
  WorldImpl* w = ReadyWorld();
  const float reach = Reach(maxDistance);
  // Written as a negated comparison so that a NaN radius is refused too.
  if (!w || direction.sqrMagnitude() == 0 || reach <= 0 || !(radius > 0)) return {};
  btSphereShape sphere(radius);
  // Both ends get the same rotation, so the sphere only travels; its centre covers the reach, and
  // the returned distances are measured along that path.
  const btTransform from = ToBt(origin, {}), to = ToBt(origin + direction.normalized() * reach, {});
  SweepHits cb(QueryFor(*w, layerMask, triggers));
  w->world.convexSweepTest(&sphere, from, to, cb);
  return cb.hits.Sorted(reach);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
  return SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  WorldImpl* w = ReadyWorld();
  if (!w || !(radius > 0)) return {};
  btSphereShape sphere(radius);
  // The probe is never added to the world. It and its shape live on the stack, which is enough
  // because contactTest finishes before they go.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(ToBt(center, {}));
  OverlapHits cb(&probe, QueryFor(*w, layerMask, triggers));
  w->world.contactTest(&probe, cb);
  // The set is ordered by address, so the sort below must decide every tie down to the instance
  // id. It measures from the centre to each object's position, not to the collider's surface.
  std::vector<Collider*> out(cb.found.begin(), cb.found.end());
  // Ties go by place, not by handle: reused handle slots would make the order depend on what was removed before.
  std::stable_sort(out.begin(), out.end(), [&](const Collider* a, const Collider* b) {
    const Vector3 pa = a->transform().position(), pb = b->transform().position();
    const float da = (pa - center).sqrMagnitude();
    const float db = (pb - center).sqrMagnitude();
    if (da != db) return da < db;
    if (pa.x != pb.x) return pa.x < pb.x;
    if (pa.y != pb.y) return pa.y < pb.y;
    if (pa.z != pb.z) return pa.z < pb.z;
    return a->instanceId() < b->instanceId();
  });
  return out;
}

}  // namespace engine
