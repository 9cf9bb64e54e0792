// The collision shapes: box, sphere, capsule, triangle mesh and height-field
// terrain. Tank parts, shells, scenery and the battle ground use them.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/event.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_mesh.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center{};
  Vector3 size{1, 1, 1};
  static void Reflect(TypeBuilder<BoxCollider>& t) {
    t.field("isTrigger", &BoxCollider::isTrigger_).field("center", &BoxCollider::center).field("size", &BoxCollider::size);
  }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale) const override;
  Vector3 ShapeCenter() const override { return center; }
  float Volume(Vector3 lossyScale) const override;
};

// Scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  Vector3 center{};
  float radius = 0.5f;
  static void Reflect(TypeBuilder<SphereCollider>& t) {
    t.field("isTrigger", &SphereCollider::isTrigger_).field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
  }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale) const override;
  Vector3 ShapeCenter() const override { return center; }
  float Volume(Vector3 lossyScale) const override;
};

// height is the full length including both caps; direction 0 = X, 1 = Y, 2 = Z.
class CapsuleCollider : public Collider {
 public:
  Vector3 center{};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;
  static void Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.field("isTrigger", &CapsuleCollider::isTrigger_).field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
  }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale) const override;
  Vector3 ShapeCenter() const override { return center; }
  float Volume(Vector3 lossyScale) const override;
};

// A triangle mesh: sharedMesh when set, else the vertices and triangles fields.
// Static meshes keep every triangle; convex ones (and any mesh on a moving body)
// use the convex hull of the vertices.
class MeshCollider : public Collider {
 public:
  bool convex = false;
  std::shared_ptr<PhysicsMesh> sharedMesh;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  static void Reflect(TypeBuilder<MeshCollider>& t) {
    t.field("isTrigger", &MeshCollider::isTrigger_).field("convex", &MeshCollider::convex)
        .field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
  }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale) const override;
  Vector3 ShapeCenter() const override { return {}; }
  float Volume(Vector3 lossyScale) const override;

 private:
  const PhysicsMesh& Mesh() const;
  mutable PhysicsMesh fromFields_;
  mutable std::shared_ptr<const PhysicsMesh> built_;  // the triangles Bullet points into
};

// A height field on a regular grid of resolutionX × resolutionZ samples that
// spans size.x × size.z from the object's origin along +X and +Z. heights are in
// world units, row by row along X (heights[z * resolutionX + x]).
class TerrainCollider : public Collider {
 public:
  int resolutionX = 2;
  int resolutionZ = 2;
  Vector3 size{10, 0, 10};  // y is unused: heights are absolute
  std::vector<float> heights;
  static void Reflect(TypeBuilder<TerrainCollider>& t) {
    t.field("resolutionX", &TerrainCollider::resolutionX).field("resolutionZ", &TerrainCollider::resolutionZ)
        .field("size", &TerrainCollider::size).field("heights", &TerrainCollider::heights, Numbers::Finite);
  }
  // Height of the surface at a world X, Z (bilinear between samples); 0 outside.
  float SampleHeight(float x, float z) const;

  // Raised when a terrain is enabled and each time the world rebuilds its shape (new heights,
  // size or scale), so that what draws the ground takes the same field without asking physics.
  static inline Event<TerrainCollider&> FieldChanged;
  void OnEnable() override;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale) const override;
  void ShapeBuilt() override { FieldChanged.Raise(*this); }
  Vector3 ShapeCenter() const override;
  float Volume(Vector3) const override { return 0; }

 private:
  mutable std::vector<float> built_;  // the samples Bullet points into
};

}  // namespace engine
