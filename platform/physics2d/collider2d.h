// Collider2D and its shapes: circle, box, polygon outline (concave allowed) and open edge chain.
// A collider belongs to the nearest Rigidbody2D up the tree, else it is static. The world rebuilds a
// collider's fixtures at the next step when its shape, offset or trigger flag changes.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/bounds.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector2.h"
#include "platform/physics2d/physics_material2d.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
struct ShapeBuilder;

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  Vector2 offset{};
  std::shared_ptr<PhysicsMaterial2D> sharedMaterial;

  template <class C>
  static void ReflectCollider(TypeBuilder<C>& t) {
    t.field("isTrigger", &Collider2D::isTrigger)
        .field("offset", &Collider2D::offset)
        .field("sharedMaterial", &Collider2D::sharedMaterial);
  }

  // From the shared material, else 0.4 and 0.
  float friction() const;
  float bounciness() const;
  // The body this collider is part of (null for a static collider).
  Rigidbody2D* attachedRigidbody() const;
  // World box around the collider's fixtures (empty at the object before the first step).
  Bounds bounds() const;
  bool OverlapPoint(Vector2 point) const;

  void OnEnable() override;
  void OnDisable() override;

  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

 protected:
  // Points of the shape in the object's local space (scale not applied); the world scales them.
  virtual void Describe(ShapeBuilder& out) const = 0;

 private:
  friend class Physics2DWorld;
  std::vector<b2Fixture*> fixtures_;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigidbody
  Rigidbody2D* attachedTo_ = nullptr;
  std::vector<float> builtSignature_;  // what the fixtures were built from; empty to rebuild
  Vector3 syncedPosition_{};           // pose of the own static body, as for Rigidbody2D
  Quaternion syncedRotation_{};
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  static void Reflect(TypeBuilder<CircleCollider2D>& t) { ReflectCollider(t); t.field("radius", &CircleCollider2D::radius); }

 protected:
  void Describe(ShapeBuilder& out) const override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};
  static void Reflect(TypeBuilder<BoxCollider2D>& t) { ReflectCollider(t); t.field("size", &BoxCollider2D::size); }

 protected:
  void Describe(ShapeBuilder& out) const override;
};

// A closed outline. On a static collider it is a Box2D loop (the inside is hollow, fine for
// ground); on a moving body it is cut into convex pieces.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  static void Reflect(TypeBuilder<PolygonCollider2D>& t) { ReflectCollider(t); t.field("points", &PolygonCollider2D::points); }

  void SetPath(std::vector<Vector2> path) { points = std::move(path); }
  const std::vector<Vector2>& GetPath() const { return points; }
  int GetTotalPointCount() const { return static_cast<int>(points.size()); }

 protected:
  void Describe(ShapeBuilder& out) const override;
};

// An open chain of segments.
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};
  static void Reflect(TypeBuilder<EdgeCollider2D>& t) { ReflectCollider(t); t.field("points", &EdgeCollider2D::points); }

 protected:
  void Describe(ShapeBuilder& out) const override;
};

}  // namespace engine
