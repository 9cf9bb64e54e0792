/*
 * Keeps a Box2D world in step with the engine's bodies and colliders. A step first syncs: moved
 * transforms are pushed, colliders whose signature changed are rebuilt and body settings are
 * applied again. Pending forces and moves then go in, Box2D steps, and the resulting poses are
 * written to the transforms before the recorded contacts are delivered. The pose last exchanged is
 * remembered for each body, which is how a move by game code is told from one made by physics.
 * Components are held through Ref handles that can become empty, so loops check them before use.
 */
#include "platform/physics2d/physics2d_world.h"

#include <algorithm>
#include <map>

#include <box2d/box2d.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/fixture_owner.h"
#include "platform/physics2d/collision2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics2d/shape_builder.h"

namespace engine {
namespace {


float AngleOf(const Transform& t) { return t.eulerAngles().z * Mathf::Deg2Rad; }

// A collider without a rigid body counts as static too.
bool IsStaticBody(const Rigidbody2D* rb) { return !rb || rb->bodyType == RigidbodyType2D::Static; }

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_staticBody;
}

// The nearest enabled body up the tree, the one a collider belongs to.
Rigidbody2D* OwnerBody(const Collider2D& c) {
  // The search starts at the collider's own object. A disabled body, or one without a Box2D body
  // yet, is passed over, so the collider then joins a body higher up or becomes static.
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled() && rb->body()) return rb;
  return nullptr;
}

// Everything the fixtures depend on, so a change of any of it rebuilds them at the next step.
std::vector<float> Signature(const Collider2D& c, const ShapeBuilder& s, const Rigidbody2D* rb) {
  // Scale is included because it is baked into the fixture's points and radius when they are
  // built.
  const Vector3 scale = c.transform().lossyScale();
  // The static flag matters because a closed outline becomes a chain on a static body and
  // triangles on a moving one. The owner is told by the low 24 bits of its address, as many as a
  // float holds exactly.
  std::vector<float> sig{float(int(s.kind)), s.center.x, s.center.y, s.radius, s.size.x, s.size.y, scale.x, scale.y,
                         c.isTrigger ? 1.f : 0.f, IsStaticBody(rb) ? 1.f : 0.f,
                         float(reinterpret_cast<std::uintptr_t>(rb) & 0xffffff)};
  for (Vector2 p : s.points) sig.insert(sig.end(), {p.x, p.y});
  return sig;
}

// Box2D rejects (and may assert on) triangles it would weld flat; slivers are left out.
bool SolidEnough(const std::array<Vector2, 3>& t) {
  // Two tests: no side may be very short, and the height over the longest side must not be very
  // small.
  float longest = 0;
  for (int i = 0; i < 3; ++i) {
    const float len = (t[(i + 1) % 3] - t[i]).magnitude();
    if (len < 4 * b2_linearSlop) return false;
    longest = std::max(longest, len);
  }
  const float twiceArea = Mathf::Abs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x));
  // Twice the area divided by the base is the height. With a slop of 0.005 the limit is 0.01, so a
  // triangle with base 1 and height 0.008 is dropped.
  return twiceArea / longest > 2 * b2_linearSlop;
}

}  // namespace

// Box2D reports contacts inside its step, when nothing may be changed; they are kept per collider
// pair (a chain or a split polygon touches through several fixtures) and delivered after the step.
class Physics2DWorld::ContactRecorder : public b2ContactListener {
 public:
  // A contact copied into plain values, since Box2D may have destroyed its own object by the time
  // of delivery. The colliders are Refs because a handler may remove them first.
  struct Event {
    enum class Kind { Enter, Exit } kind;
    Ref<Collider2D> a, b;
    bool trigger;
    Vector2 normal;  // from a toward b
    std::vector<Vector2> points;
    Vector2 relativeVelocity;  // b minus a
  };
  // One entry for each two colliders in touch, whichever of their fixtures meet. It lives from the
  // first fixture contact to the last.
  struct Pair {
    int touching = 0;
    Ref<Collider2D> a, b;
    bool trigger = false;
    // Keeps a pair from getting Stay in the same delivery as its Enter.
    bool enteredThisStep = false;
  };
  using Key = std::pair<const Collider2D*, const Collider2D*>;

  void BeginContact(b2Contact* contact) override {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    Pair& p = pairs[Ordered(a, b)];
    // Only the step from 0 to 1 is an Enter. A ball resting on two edges of one chain counts 1,
    // then 2, and the second contact just adds to the count.
    if (p.touching++ > 0) return;
    // The sides keep the contact's order, not the key's, because Box2D's normal points from
    // fixture A to fixture B.
    p.a = a;
    p.b = b;
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    p.enteredThisStep = true;
    Event e{Event::Kind::Enter, a, b, p.trigger, {}, {}, {}};
    // Sensor contacts have no manifold, so a trigger event carries no normal or points.
    if (!p.trigger) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      e.normal = {wm.normal.x, wm.normal.y};
      for (int i = 0; i < contact->GetManifold()->pointCount; ++i) e.points.push_back({wm.points[i].x, wm.points[i].y});
      // Box2D has not yet resolved this contact, so these are the velocities of the approach, not
      // of the rebound.
      const b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
      const b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
      e.relativeVelocity = {vb.x - va.x, vb.y - va.y};
    }
    events.push_back(std::move(e));
  }

  // Box2D also calls this outside a step, when a touching fixture or body is destroyed.
  void EndContact(b2Contact* contact) override {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    auto it = pairs.find(Ordered(a, b));
    // Exit waits for the last fixture contact: leaving one of two edges takes the count from 2 to
    // 1 and reports nothing.
    if (it == pairs.end() || --it->second.touching > 0) return;
    // The sides and trigger flag come from the pair, so Exit matches its Enter even if the contact
    // now names them the other way round. This has to be read before the pair is erased.
    events.push_back({Event::Kind::Exit, it->second.a, it->second.b, it->second.trigger, {}, {}, {}});
    pairs.erase(it);
  }

  // Sorting by address gives both orders of the same two colliders one key.
  static Key Ordered(const Collider2D* a, const Collider2D* b) { return a < b ? Key{a, b} : Key{b, a}; }

  std::vector<Event> events;
  std::map<Key, Pair> pairs;
};

Physics2DWorld::Physics2DWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), recorder_(std::make_unique<ContactRecorder>()) {
  // Box2D keeps only the raw pointer; the recorder stays owned here.
  world_->SetContactListener(recorder_.get());
}

// Members are destroyed in reverse order, so the recorder goes before the world. Detaching it
// first leaves the world no dangling listener.
Physics2DWorld::~Physics2DWorld() { world_->SetContactListener(nullptr); }

Physics2DWorld* Physics2DWorld::Current() {
  Engine* e = Engine::TryGet();
  return e ? e->GetSystem<Physics2DWorld>() : nullptr;
}

Vector2 Physics2DWorld::gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}
void Physics2DWorld::SetGravity(Vector2 g) { world_->SetGravity({g.x, g.y}); }

// ---------------------------------------------------------------- bodies and fixtures

void Physics2DWorld::AddBody(Rigidbody2D& rb) {
  // A second call for a body that already exists changes nothing.
  if (rb.body_) return;
  const Transform& t = rb.transform();
  b2BodyDef def;
  def.type = ToBox2D(rb.bodyType);
  def.position = {t.position().x, t.position().y};
  def.angle = AngleOf(t);
  def.enabled = rb.simulated_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  // The body was just made at this pose, so the next PushTransforms must not take it for a move.
  rb.syncedPosition_ = t.position();
  rb.syncedRotation_ = t.rotation();
  // -1 marks the mass as not yet applied, so that ApplyBodySettings sets it.
  rb.appliedMass_ = -1;
  bodies_.emplace_back(&rb);
  // Colliders below that were static until now join the body at the next sync.
  std::vector<Collider2D*> below;
  rb.gameObject().GetComponentsInChildren<Collider2D>(below);
  // A real signature has at least eleven values, so an empty one never matches and Build runs in
  // full.
  for (Collider2D* c : below) c->builtSignature_.clear();
}

void Physics2DWorld::RemoveBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // DestroyBody frees these fixtures, so each attached collider has to forget its pointers. With
  // the signature cleared, the next sync builds it again, on a higher body or on a static one of
  // its own.
  for (const Ref<Collider2D>& ref : colliders_)
    if (Collider2D* c = ref.get(); c && c->attachedTo_ == &rb) {
      c->fixtures_.clear();  // the body takes them with it
      c->attachedTo_ = nullptr;
      c->builtSignature_.clear();
    }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  std::erase_if(bodies_, [&](const Ref<Rigidbody2D>& r) { return r.get() == &rb || !r; });
}

void Physics2DWorld::AddCollider(Collider2D& c) {
  // Nothing is built here; the next Sync does it.
  c.builtSignature_.clear();
  colliders_.emplace_back(&c);
}

void Physics2DWorld::RemoveCollider(Collider2D& c) {
  // Destroying touching fixtures records Exit events through the collider pointer in their user
  // data, so this must run while the collider is still alive.
  Unbuild(c);
  std::erase_if(colliders_, [&](const Ref<Collider2D>& r) { return r.get() == &c || !r; });
}

void Physics2DWorld::Unbuild(Collider2D& c) {
  // A collider has either its own static body, which takes its fixtures along, or fixtures on a
  // shared body, which are removed one by one so that the others stay.
  if (c.ownBody_) {
    world_->DestroyBody(c.ownBody_);
  } else if (c.attachedTo_ && c.attachedTo_->body_) {
    for (b2Fixture* f : c.fixtures_) c.attachedTo_->body_->DestroyFixture(f);
    // Removing a fixture makes Box2D work out the mass from those left, so the designer's mass
    // must be applied again.
    c.attachedTo_->appliedMass_ = -1;
  }
  c.ownBody_ = nullptr;
  c.attachedTo_ = nullptr;
  c.fixtures_.clear();
}

void Physics2DWorld::Build(Collider2D& c) {
  ShapeBuilder shape;
  c.Describe(shape);
  Rigidbody2D* rb = OwnerBody(c);
  std::vector<float> signature = Signature(c, shape, rb);
  // The usual case at each sync: nothing has changed, and the fixtures with their contacts stay as
  // they are.
  if (signature == c.builtSignature_) return;
  Unbuild(c);
  // Kept even if no fixture results, so a bad outline warns once per change and not at every sync.
  c.builtSignature_ = std::move(signature);

  const Transform& t = c.transform();
  b2Body* body = nullptr;
  if (rb) {
    body = rb->body_;
    c.attachedTo_ = rb;
    // New fixtures make Box2D recompute the mass from their density, which replaces the designer's
    // value.
    rb->appliedMass_ = -1;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {t.position().x, t.position().y};
    def.angle = AngleOf(t);
    // Without a rigid body the collider gets a static body at its own pose, which PushTransforms
    // later moves along with the transform.
    body = c.ownBody_ = world_->CreateBody(&def);
    c.syncedPosition_ = t.position();
    c.syncedRotation_ = t.rotation();
  }
  // Shape points go from the collider's object space through the world into the body's space.
  const b2Transform bodyXf = body->GetTransform();
  // This bakes in offset, rotation and scale. With a body at (10,0) and a collider at (12,1)
  // scaled by 2, neither rotated, point (1,0) is (14,1) in the world and (4,1) on the body.
  auto toBody = [&](Vector2 p) {
    const Vector3 w = t.TransformPoint({p.x, p.y, 0});
    return b2MulT(bodyXf, b2Vec2(w.x, w.y));
  };
  b2FixtureDef fd;
  // Density only sets how the mass is spread; ApplyBodySettings scales the total to the
  // component's mass.
  fd.density = 1;
  fd.friction = c.friction();
  fd.restitution = c.bounciness();
  fd.isSensor = c.isTrigger;
  // ColliderOf reads this back in queries and contact callbacks.
  fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  auto add = [&](const b2Shape& s) {
    // CreateFixture clones the shape, so the callers' local shapes may go out of scope afterwards.
    fd.shape = &s;
    c.fixtures_.push_back(body->CreateFixture(&fd));
  };
  const Vector3 scale = t.lossyScale();
  const std::string where = c.gameObject().path();

  switch (shape.kind) {
    case ShapeBuilder::Kind::None: break;
    case ShapeBuilder::Kind::Circle: {
      b2CircleShape circle;
      circle.m_p = toBody(shape.center);
      // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2,-3)
      // gives 1.5.
      circle.m_radius = std::max(b2_linearSlop, shape.radius * std::max(Mathf::Abs(scale.x), Mathf::Abs(scale.y)));
      add(circle);
      break;
    }
    case ShapeBuilder::Kind::Box: {
      // A flat box would have no area for Box2D; it keeps a sliver of thickness instead.
      const float hx = std::max(b2_linearSlop, Mathf::Abs(shape.size.x) * 0.5f);
      const float hy = std::max(b2_linearSlop, Mathf::Abs(shape.size.y) * 0.5f);
      const Vector2 o = shape.center;
      // Under a mirrored scale these corners run clockwise, which does no harm because Set builds
      // its own hull from them.
      b2Vec2 corners[4] = {toBody({o.x - hx, o.y - hy}), toBody({o.x + hx, o.y - hy}), toBody({o.x + hx, o.y + hy}),
                           toBody({o.x - hx, o.y + hy})};
      b2PolygonShape box;
      box.Set(corners, 4);
      add(box);
      break;
    }
    case ShapeBuilder::Kind::Loop:
    case ShapeBuilder::Kind::Chain: {
      const bool loop = shape.kind == ShapeBuilder::Kind::Loop;
      std::vector<Vector2> local;
      for (Vector2 p : shape.points) {
        const b2Vec2 b = toBody(p);
        local.push_back({b.x, b.y});
      }
      // Box2D refuses points closer than its slop; they are welded first.
      local = WeldPoints(local, 2 * b2_linearSlop, loop);
      // Counted after welding, so points that fell together do not help an outline reach its
      // minimum.
      if (local.size() < (loop ? 3u : 2u)) {
        Log::Warning(where + ": a 2D collider outline needs " + (loop ? "3" : "2") +
                     " distinct points; it collides with nothing.");
        break;
      }
      std::vector<b2Vec2> v;
      for (Vector2 p : local) v.push_back({p.x, p.y});
      if (loop && !IsStaticBody(rb)) {
        // A moving body needs solid pieces: the outline is cut into triangles.
        for (const auto& tri : Triangulate(local, 4 * b2_linearSlop * b2_linearSlop)) {
          // If every triangle is left out, the collider simply has no fixtures.
          if (!SolidEnough(tri)) continue;
          b2Vec2 pts[3] = {{tri[0].x, tri[0].y}, {tri[1].x, tri[1].y}, {tri[2].x, tri[2].y}};
          b2PolygonShape piece;
          piece.Set(pts, 3);
          add(piece);
        }
        break;
      }
      if (!loop) {
        // Open edges collide from both sides, as designers expect of a line.
        for (std::size_t i = 0; i + 1 < v.size(); ++i) {
          // Neighbouring points share an edge and the ends stay open: 4 points give 3 edges.
          b2EdgeShape edge;
          edge.SetTwoSided(v[i], v[i + 1]);
          add(edge);
        }
        break;
      }
      // Box2D loops are one-sided, solid to the left of their winding: wind them counter-clockwise.
      float area = 0;
      // The sum is twice the signed area. The square (0,0), (0,1), (1,1), (1,0) adds up to -2, so
      // it runs clockwise and gets reversed.
      for (std::size_t i = 0; i < v.size(); ++i) area += b2Cross(v[i], v[(i + 1) % v.size()]);
      if (area < 0) std::reverse(v.begin(), v.end());
      b2ChainShape chain;
      // CreateLoop copies the points and joins the last to the first, so the first must not be
      // repeated.
      chain.CreateLoop(v.data(), int32(v.size()));
      add(chain);
      break;
    }
  }
}

// Runs for every body at each sync, so changes to the component's plain fields take effect without
// setters. The body must exist.
void Physics2DWorld::ApplyBodySettings(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  b->SetType(ToBox2D(rb.bodyType));
  b->SetGravityScale(rb.gravityScale);
  // Negative damping would speed the body up instead of slowing it.
  b->SetLinearDamping(std::max(0.f, rb.drag));
  b->SetAngularDamping(std::max(0.f, rb.angularDrag));
  b->SetFixedRotation(rb.freezeRotation);
  // Bullets are also swept against other moving bodies, not just static ones.
  b->SetBullet(rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous);
  b->SetEnabled(rb.simulated_);
  // Only dynamic bodies have a mass that matters. Build, Unbuild and AddBody set appliedMass_ to
  // -1 to get past this test.
  if (rb.bodyType != RigidbodyType2D::Dynamic || rb.appliedMass_ == rb.mass) return;
  // The body weighs what the designer set, whatever the fixtures' areas; their shape keeps the inertia.
  const float mass = std::max(1e-4f, rb.mass);
  // Scaling has to start from the fixtures' own mass, not from an earlier override.
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  if (md.mass > 0) {
    // If the fixtures weigh 2 and the designer asks for 6, k is 3 and the inertia triples with the
    // mass.
    const float k = mass / md.mass;
    md.I *= k;
  } else {
    // With no mass from fixtures there is nothing to scale: the weight sits at the body's origin,
    // and a mass of 4 gets an inertia of 2.
    md.center = b2Vec2_zero;
    md.I = mass * 0.5f;
  }
  md.mass = mass;
  if (rb.freezeRotation) md.I = 0;
  b->SetMassData(&md);
  // Stores the unclamped value, because that is what the test above compares. A mass of 0 is
  // applied as 0.0001 once and then left alone.
  rb.appliedMass_ = rb.mass;
}

// ---------------------------------------------------------------- the step

void Physics2DWorld::PushTransforms() {
  for (const Ref<Rigidbody2D>& ref : bodies_) {
    Rigidbody2D* rb = ref.get();
    if (!rb || !rb->body_) continue;
    const Transform& t = rb->transform();
    // An exact comparison is enough, since both values are copies of what the transform itself
    // returned.
    if (t.position() == rb->syncedPosition_ && t.rotation() == rb->syncedRotation_) continue;
    rb->body_->SetTransform({t.position().x, t.position().y}, AngleOf(t));
    // SetTransform does not wake a sleeping body, which would otherwise hang at its new place.
    rb->body_->SetAwake(true);
    rb->syncedPosition_ = t.position();
    rb->syncedRotation_ = t.rotation();
  }
  for (const Ref<Collider2D>& ref : colliders_) {
    Collider2D* c = ref.get();
    // Colliders attached to a rigid body have no body of their own and move with that one.
    if (!c || !c->ownBody_) continue;
    const Transform& t = c->transform();
    if (t.position() == c->syncedPosition_ && t.rotation() == c->syncedRotation_) continue;
    c->ownBody_->SetTransform({t.position().x, t.position().y}, AngleOf(t));
    // Box2D does not wake what rests on a moved static body; the game expects it to fall.
    for (b2ContactEdge* e = c->ownBody_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    c->syncedPosition_ = t.position();
    c->syncedRotation_ = t.rotation();
  }
}

void Physics2DWorld::Sync() {
  std::erase_if(bodies_, [](const Ref<Rigidbody2D>& r) { return !r; });
  std::erase_if(colliders_, [](const Ref<Collider2D>& r) { return !r; });
  // Must come before the builds, because Build converts shape points with the body's current pose.
  PushTransforms();
  // The loop walks a copy, so a change to the list during a build cannot invalidate it.
  const auto colliders = colliders_;
  for (const Ref<Collider2D>& ref : colliders)
    if (Collider2D* c = ref.get()) Build(*c);
  // Must follow the builds, since each fixture added or removed resets the mass that is set here.
  for (const Ref<Rigidbody2D>& ref : bodies_)
    if (Rigidbody2D* rb = ref.get(); rb && rb->body_) ApplyBodySettings(*rb);
  // Shared materials may have changed since the fixtures were made; touching contacts mix again.
  for (const Ref<Collider2D>& ref : colliders_) {
    Collider2D* c = ref.get();
    if (!c || c->fixtures_.empty()) continue;
    const float f = c->friction(), r = c->bounciness();
    b2Fixture* first = c->fixtures_.front();
    // The first fixture speaks for all, as Build and this loop give every fixture of a collider
    // the same values.
    if (first->GetFriction() == f && first->GetRestitution() == r) continue;
    for (b2Fixture* fx : c->fixtures_) {
      fx->SetFriction(f);
      fx->SetRestitution(r);
    }
    for (b2ContactEdge* e = first->GetBody()->GetContactList(); e; e = e->next) {
      // The list belongs to the whole body, so contacts of other colliders on it are passed over.
      if (ColliderOf(e->contact->GetFixtureA()) != c && ColliderOf(e->contact->GetFixtureB()) != c) continue;
      e->contact->ResetFriction();
      e->contact->ResetRestitution();
    }
  }
}

void Physics2DWorld::PullTransforms() {
  for (const Ref<Rigidbody2D>& ref : bodies_) {
    Rigidbody2D* rb = ref.get();
    // The step moves neither static nor disabled bodies, so their transforms are left alone.
    if (!rb || !rb->body_ || rb->bodyType == RigidbodyType2D::Static || !rb->body_->IsEnabled()) continue;
    Transform& t = rb->transform();
    const b2Vec2 p = rb->body_->GetPosition();
    const Vector3 e = t.eulerAngles();
    // Physics owns only x, y and the turn about z; depth and the tilt about x and y are kept.
    t.SetPositionAndRotation({p.x, p.y, t.position().z}, Quaternion::Euler(e.x, e.y, rb->body_->GetAngle() * Mathf::Rad2Deg));
    // Read back from the transform, not taken from the body: rounding on the way could make
    // PushTransforms see a move that nobody made.
    rb->syncedPosition_ = t.position();
    rb->syncedRotation_ = t.rotation();
  }
}

void Physics2DWorld::PhysicsStep(float step) {
  Sync();
  for (const Ref<Rigidbody2D>& ref : bodies_) {
    Rigidbody2D* rb = ref.get();
    if (!rb || !rb->body_) continue;
    b2Body* b = rb->body_;
    // Passing true wakes the body, so a zero force must be skipped or no body could stay asleep.
    if (rb->pendingForce_.x != 0 || rb->pendingForce_.y != 0) b->ApplyForceToCenter({rb->pendingForce_.x, rb->pendingForce_.y}, true);
    if (rb->pendingTorque_ != 0) b->ApplyTorque(rb->pendingTorque_, true);
    // Cleared once handed over, so that a force acts for a single step.
    rb->pendingForce_ = {};
    rb->pendingTorque_ = 0;
    if (rb->hasMove_ && step > 0) {
      // Saved here because the next lines overwrite it; it is put back after the step.
      rb->velocityBeforeMove_ = rb->velocity();
      const b2Vec2 at = b->GetPosition();
      // The speed that covers the gap in one step: from x 2 to x 3 in 0.02 seconds is 50 units per
      // second. The body travels there and can hit things on the way instead of jumping.
      b->SetLinearVelocity({(rb->moveTarget_.x - at.x) / step, (rb->moveTarget_.y - at.y) / step});
      b->SetAwake(true);
    }
  }
  world_->Step(step, velocityIterations, positionIterations);
  for (const Ref<Rigidbody2D>& ref : bodies_) {
    Rigidbody2D* rb = ref.get();
    if (!rb || !rb->body_ || !rb->hasMove_) continue;
    rb->hasMove_ = false;
    // A kinematic body would otherwise keep sliding at the move's speed; other bodies go back to
    // the velocity they had before the move.
    rb->SetVelocity(rb->bodyType == RigidbodyType2D::Kinematic ? Vector2{} : rb->velocityBeforeMove_);
  }
  // Before Deliver, so that handlers see where objects ended up in this step.
  PullTransforms();
  Deliver();
}

// ---------------------------------------------------------------- callbacks

namespace {

// Every component of the collider's object, and of its body's object when that is another one.
std::vector<Ref<Component>> Receivers(const Collider2D& c) {
  // The list is complete before a callback runs, and it holds Refs, so handlers may add or destroy
  // components while it is being walked.
  std::vector<Ref<Component>> out;
  auto addAll = [&](const GameObject& o) {
    for (const auto& comp : o.components())
      if (!comp->destroyPending()) out.emplace_back(comp.get());
  };
  addAll(c.gameObject());
  // A collider on a child object also reports to the object that carries its body; the comparison
  // keeps a shared object from being told twice.
  if (const Rigidbody2D* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject()) addAll(rb->gameObject());
  return out;
}

enum class Phase { Enter, Stay, Exit };

void SendTrigger(Phase phase, Collider2D& self, Collider2D& other) {
  for (const Ref<Component>& ref : Receivers(self)) {
    Component* comp = ref.get();
    // An earlier handler in this loop may have destroyed this component.
    if (!comp) continue;
    if (phase == Phase::Enter) comp->OnTriggerEnter2D(other);
    else if (phase == Phase::Stay) comp->OnTriggerStay2D(other);
    else comp->OnTriggerExit2D(other);
  }
}

// Goes to the side named by otherCollider, which must not be null.
void SendCollision(Phase phase, const Collision2D& collision) {
  for (const Ref<Component>& ref : Receivers(*collision.otherCollider)) {
    Component* comp = ref.get();
    if (!comp) continue;
    if (phase == Phase::Enter) comp->OnCollisionEnter2D(collision);
    else if (phase == Phase::Stay) comp->OnCollisionStay2D(collision);
    else comp->OnCollisionExit2D(collision);
  }
}

Collision2D MakeCollision(Collider2D& self, Collider2D& other, Vector2 normalTowardSelf, const std::vector<Vector2>& points,
                          Vector2 relativeVelocity) {
  Collision2D c;
  // The naming is crossed: collider is the other side and otherCollider the receiver.
  c.collider = &other;
  c.otherCollider = &self;
  c.rigidbody = other.attachedRigidbody();
  c.otherRigidbody = self.attachedRigidbody();
  c.relativeVelocity = relativeVelocity;
  // All points share the one normal of the contact.
  for (Vector2 p : points) c.contacts.push_back({p, normalTowardSelf, 0});
  return c;
}

}  // namespace

void Physics2DWorld::Deliver() {
  // Handlers may remove colliders, which reports more contacts ending: those wait for the next step.
  auto events = std::move(recorder_->events);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  recorder_->events.clear();
  struct Stay {
    Ref<Collider2D> a, b;
    bool trigger;
  };
  // Collected before any handler runs, because handlers can end contacts and so change the pair
  // map.
  std::vector<Stay> stays;
  for (auto& [key, pair] : recorder_->pairs) {
    // A pair that starts to touch in step 5 gets Enter then, and Stay from step 6 on.
    if (!pair.enteredThisStep) stays.push_back({pair.a, pair.b, pair.trigger});
    pair.enteredThisStep = false;
  }

  // Either side may be gone after the first half is delivered (an immediate removal).
  auto deliver = [](Phase phase, const Ref<Collider2D>& ra, const Ref<Collider2D>& rb, bool trigger, Vector2 normalAB,
                    const std::vector<Vector2>& points, Vector2 relVelBA) {
    if (!ra || !rb) return;
    // Here a receives, so the normal is flipped to point from b toward a, while b minus a is
    // already other minus receiver. The second half swaps both signs for b.
    if (trigger) SendTrigger(phase, *ra, *rb);
    else SendCollision(phase, MakeCollision(*ra, *rb, -normalAB, points, relVelBA));
    if (!ra || !rb) return;
    if (trigger) SendTrigger(phase, *rb, *ra);
    else SendCollision(phase, MakeCollision(*rb, *ra, normalAB, points, -relVelBA));
  };
  // Events go out in the order they were recorded and before the Stay calls, so a pair that met
  // and parted in one step gets Enter, then Exit.
  for (const auto& e : events)
    deliver(e.kind == ContactRecorder::Event::Kind::Enter ? Phase::Enter : Phase::Exit, e.a, e.b, e.trigger, e.normal,
            e.points, e.relativeVelocity);
  for (const Stay& s : stays) {
    Collider2D* a = s.a.get();
    Collider2D* b = s.b.get();
    // A handler called earlier in this delivery may have removed either collider.
    if (!a || !b) continue;
    const Rigidbody2D* ra = a->attachedRigidbody();
    const Rigidbody2D* rb = b->attachedRigidbody();
    // A collider without a rigid body counts as standing still.
    const Vector2 rel = (rb ? rb->velocity() : Vector2{}) - (ra ? ra->velocity() : Vector2{});
    // Stay brings the current relative velocity but no contact points, so contactCount() is 0.
    deliver(Phase::Stay, s.a, s.b, s.trigger, {}, {}, rel);
  }
}

}  // namespace engine
