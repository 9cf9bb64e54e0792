/*
 * Answers overlap, point and cast queries against the current Box2D world. Each query syncs that
 * world first, so components and transforms changed since the last step are seen. A bounding-box
 * search then gathers candidate fixtures, and the layer mask and an exact shape test narrow them
 * down. Casts test their start point in the same way before Box2D traces the segment. With no
 * current world, queries return null or an empty result.
 */
#include "platform/physics2d/physics2d.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/fixture_owner.h"
#include "platform/physics2d/physics2d_world.h"

namespace engine {
namespace {

// Longest cast Box2D is asked for: "infinite" rays stop here.
constexpr float kFarCast = 1e5f;


// A fixture whose user data holds no collider fails every mask, kAllLayers included.
bool InMask(const b2Fixture* f, int mask) {
  const Collider2D* c = ColliderOf(f);
  return c && LayerMask::Contains(mask, c->gameObject().layer());
}

b2World* SyncedWorld() {
  Physics2DWorld* w = Physics2DWorld::Current();
  if (!w) return nullptr;
  w->Sync();
  return &w->world();
}

class AabbCollector : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    // True tells Box2D to go on; false would end the search at the first fixture.
    return true;
  }
  std::vector<b2Fixture*> found;
};

// These are only candidates: Box2D pads its stored boxes, so callers still test the real shape. A
// chain may appear once for each of its children.
std::vector<b2Fixture*> FixturesNear(b2World& world, Vector2 lo, Vector2 hi) {
  AabbCollector q;
  b2AABB box;
  box.lowerBound = {lo.x, lo.y};
  box.upperBound = {hi.x, hi.y};
  world.QueryAABB(&q, box);
  return q.found;
}

// A collider built from several fixtures must be listed once.
void AddUnique(std::vector<Collider2D*>& out, Collider2D* c) {
  if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

class ClosestRay : public b2RayCastCallback {
 public:
  explicit ClosestRay(int m) : mask(m) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!InMask(f, mask)) return -1;  // ignore and go on
    hit.collider = ColliderOf(f);
    hit.point = {point.x, point.y};
    hit.normal = {normal.x, normal.y};
    hit.fraction = fraction;
    // Box2D reports fixtures in no set order, but clipping the ray here means each later report is
    // nearer, so the last one stored is the nearest.
    return fraction;  // only nearer hits from here on
  }
  int mask;
  RaycastHit2D hit;
};

// A cast that starts inside a collider hits it at once, as game code expects.
RaycastHit2D Cast(Vector2 a, Vector2 b, float length, int mask) {
  RaycastHit2D none;
  b2World* world = SyncedWorld();
  if (!world) return none;
  for (b2Fixture* f : FixturesNear(*world, a, a))
    if (InMask(f, mask) && f->TestPoint({a.x, a.y})) {
      const Vector2 d = b - a;
      const float len = d.magnitude();
      // The normal faces back along the cast: from (0,0) to (3,4) it is (-0.6,-0.8), and zero for
      // a cast without length.
      return {ColliderOf(f), a, len > 0 ? -(d / len) : Vector2{}, 0, 0};
    }
  if ((b - a).sqrMagnitude() <= 0) return none;
  ClosestRay ray(mask);
  world->RayCast(&ray, {a.x, a.y}, {b.x, b.y});
  // The fraction scales the full cast: 0.25 of a length of 8 is a distance of 2.
  if (ray.hit) ray.hit.distance = ray.hit.fraction * length;
  return ray.hit;
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
  std::vector<Collider2D*> out;
  b2World* world = SyncedWorld();
  // Written as a negation so that a NaN radius is refused along with negative ones.
  if (!world || !(radius >= 0)) return out;
  b2CircleShape circle;
  circle.m_radius = radius;
  const b2Transform at({point.x, point.y}, b2Rot(0));
  for (b2Fixture* f : FixturesNear(*world, point - Vector2{radius, radius}, point + Vector2{radius, radius})) {
    if (!InMask(f, layerMask)) continue;
    const b2Shape* shape = f->GetShape();
    // A chain has one child per edge, and one overlapping child is enough.
    for (int i = 0; i < shape->GetChildCount(); ++i)
      if (b2TestOverlap(&circle, 0, shape, i, at, f->GetBody()->GetTransform())) {
        AddUnique(out, ColliderOf(f));
        break;
      }
  }
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
  // The first in Box2D's search order, not the one nearest to the point.
  auto all = OverlapCircleAll(point, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  b2World* world = SyncedWorld();
  if (!world) return nullptr;
  for (b2Fixture* f : FixturesNear(*world, point, point))
    if (InMask(f, layerMask) && f->TestPoint({point.x, point.y})) return ColliderOf(f);
  return nullptr;
}

RaycastHit2D Physics2D::Linecast(Vector2 a, Vector2 b, int layerMask) { return Cast(a, b, (b - a).magnitude(), layerMask); }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  const float len = direction.magnitude();
  // The negated tests turn away NaN as well as a zero direction or a negative distance.
  if (!(len > 0) || !(distance >= 0)) return {};
  // An infinite reach times a zero direction component would give a NaN end point.
  const float reach = std::min(distance, kFarCast);
  RaycastHit2D hit = Cast(origin, origin + direction / len * reach, reach, layerMask);
  return hit;
}

Vector2 Physics2D::gravity() {
  Physics2DWorld* w = Physics2DWorld::Current();
  return w ? w->gravity() : Vector2{0, -9.81f};
}

void Physics2D::SetGravity(Vector2 g) {
  if (Physics2DWorld* w = Physics2DWorld::Current()) w->SetGravity(g);
}

}  // namespace engine
