/*
 * Answers queries on a 2D collider's material, body, box and points, and lets each shape write
 * itself into a ShapeBuilder. Enabling and disabling add it to and remove it from the current
 * Physics2DWorld, if there is one.
 */
#include "platform/physics2d/collider2d.h"

#include <box2d/box2d.h>

#include "platform/core/game_object.h"
#include "platform/physics2d/physics2d_world.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics2d/shape_builder.h"

namespace engine {

float Collider2D::friction() const { return sharedMaterial ? sharedMaterial->friction : 0.4f; }
float Collider2D::bounciness() const { return sharedMaterial ? sharedMaterial->bounciness : 0.f; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Without a recorded body the tree is climbed from the collider's own object; a disabled
  // Rigidbody2D is passed over in favour of one further up.
  if (attachedTo_) return attachedTo_;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider2D::bounds() const {
  bool any = false;
  Bounds b{transform().position(), Vector3::zero()};
  for (const b2Fixture* f : fixtures_) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      const b2AABB& box = f->GetAABB(i);
      const Bounds fb = Bounds::FromMinMax({box.lowerBound.x, box.lowerBound.y, b.center.z}, {box.upperBound.x, box.upperBound.y, b.center.z});
      // The first box replaces the starting point instead of growing from it, or the object's
      // position would always be included.
      if (any) b.Encapsulate(fb);
      else b = fb;
      any = true;
    }
  }
  return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  // Box2D's chain shapes have no inside, so they never report a hit here.
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint({point.x, point.y})) return true;
  return false;
}

void Collider2D::OnEnable() {
  if (auto* w = Physics2DWorld::Current()) w->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (auto* w = Physics2DWorld::Current()) w->RemoveCollider(*this);
}

void CircleCollider2D::Describe(ShapeBuilder& out) const {
  out.kind = ShapeBuilder::Kind::Circle;
  out.center = offset;
  out.radius = radius;
}

void BoxCollider2D::Describe(ShapeBuilder& out) const {
  out.kind = ShapeBuilder::Kind::Box;
  out.center = offset;
  out.size = size;
}

void PolygonCollider2D::Describe(ShapeBuilder& out) const {
  out.kind = ShapeBuilder::Kind::Loop;
  out.points.reserve(points.size());
  // The offset goes into each point, as out.center isn't set here. Points are appended, so the
  // builder must arrive without any.
  for (Vector2 p : points) out.points.push_back(p + offset);
}

void EdgeCollider2D::Describe(ShapeBuilder& out) const {
  out.kind = ShapeBuilder::Kind::Chain;
  out.points.reserve(points.size());
  for (Vector2 p : points) out.points.push_back(p + offset);
}

}  // namespace engine
