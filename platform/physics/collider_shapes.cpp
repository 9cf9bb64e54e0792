/*
 * Builds the Bullet shape of each collider kind from its fields and the object's lossy scale, and
 * works out the matching volume. The scale is either multiplied into the dimensions or set as the
 * shape's local scaling. Mesh or terrain data that cannot be used gives a warning and a null
 * shape. Bullet reads triangles and height samples in place, so those shapes are built on copies
 * that have to outlive them.
 */
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {

// Shapes thinner than this cannot be simulated; they are widened to it.
constexpr float kMinExtent = 1e-4f;

// NaN and infinity become 0 first, since the floor would not catch them; then the sign is dropped.
// So -2 gives 2, and 0 gives 1e-4.
float Positive(float v) { return std::max(std::fabs(std::isfinite(v) ? v : 0.0f), kMinExtent); }

void Unusable(const Collider& c, const std::string& what) {
  Log::Warning(std::string(c.typeName()) + " on " + c.gameObject().path() + " " + what + "; it collides with nothing.");
}

}  // namespace

// ---------------------------------------------------------------- box

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 s) const {
  // Bullet takes half extents: size 2 at scale 3 gives 3. The floor applies to the full size,
  // before halving.
  const Vector3 half{Positive(size.x * s.x) / 2, Positive(size.y * s.y) / 2, Positive(size.z * s.z) / 2};
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  return shape;
}
float BoxCollider::Volume(Vector3 s) const {
  // Not widened as the shape is, so a box with one size of 0 has volume 0.
  return std::fabs(size.x * s.x * size.y * s.y * size.z * s.z);
}

// ---------------------------------------------------------------- sphere

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 s) const {
  // A sphere cannot stretch, so the largest scale decides: radius 0.5 at scale (1, 2, 3) gives
  // 1.5.
  return std::make_unique<btSphereShape>(Positive(radius * std::max({s.x, s.y, s.z})));
}
float SphereCollider::Volume(Vector3 s) const {
  const float r = std::fabs(radius * std::max({s.x, s.y, s.z}));
  return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

// ---------------------------------------------------------------- capsule

namespace {
struct CapsuleSize {
  float radius, cylinder;  // cylinder: length between the cap centres
  int axis;
};
// Height includes both caps. Radius 0.5, height 2, direction 1 at scale (1, 3, 2) gives radius 1
// and cylinder 6 - 2 = 4. When the caps alone are taller than the height, the cylinder is 0 and
// the capsule is a sphere.
CapsuleSize MeasureCapsule(float radius, float height, int direction, Vector3 s) {
  const int axis = std::clamp(direction, 0, 2);
  const float along = s[axis];
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = Positive(radius * across);
  return {r, std::max(0.0f, std::fabs(height * along) - 2 * r), axis};
}
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 s) const {
  const CapsuleSize c = MeasureCapsule(radius, height, direction, s);
  if (c.axis == 0) return std::make_unique<btCapsuleShapeX>(c.radius, c.cylinder);
  if (c.axis == 2) return std::make_unique<btCapsuleShapeZ>(c.radius, c.cylinder);
  // Bullet's plain capsule lies along Y, the axis left over here.
  return std::make_unique<btCapsuleShape>(c.radius, c.cylinder);
}
float CapsuleCollider::Volume(Vector3 s) const {
  const CapsuleSize c = MeasureCapsule(radius, height, direction, s);
  return Mathf::PI * c.radius * c.radius * (c.cylinder + 4.0f / 3.0f * c.radius);
}

// ---------------------------------------------------------------- mesh

namespace {
// A triangle mesh shape that keeps the triangle data it points into alive.
class OwnedMeshShape : public btBvhTriangleMeshShape {
 public:
  // The base is initialised before the members, so it takes the raw pointer while the parameter
  // still owns the arrays; the moves follow.
  OwnedMeshShape(std::unique_ptr<btTriangleIndexVertexArray> arrays, std::shared_ptr<const PhysicsMesh> mesh)
      : btBvhTriangleMeshShape(arrays.get(), true), arrays_(std::move(arrays)), mesh_(std::move(mesh)) {}

 private:
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
  std::shared_ptr<const PhysicsMesh> mesh_;
};
}  // namespace

// Without a shared mesh the result refers to fromFields_, which the next call overwrites, so do
// not keep the reference.
const PhysicsMesh& MeshCollider::Mesh() const {
  if (sharedMesh) return *sharedMesh;
  fromFields_.vertices = vertices;
  fromFields_.triangles = triangles;
  return fromFields_;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 s) const {
  const PhysicsMesh& mesh = Mesh();
  if (std::string problem = mesh.Problem(); !problem.empty()) {
    Unusable(*this, problem);
    return nullptr;
  }
  // Bullet's BVH triangle mesh is not meant for dynamic bodies, so a collider under a
  // non-kinematic body gets a hull. The choice is made when the shape is built.
  const Rigidbody* body = gameObject().GetComponentInParent<Rigidbody>();
  const bool moving = body && !body->isKinematic();
  if (convex || moving) {
    if (!convex)
      Log::Warning("MeshCollider on " + gameObject().path() +
                   " moves with a rigid body, so it collides as the convex hull of its vertices.");
    auto hull = std::make_unique<btConvexHullShape>();
    // The false puts off the bounds update for each point, which is why recalcLocalAabb must
    // follow the loop.
    for (const Vector3& v : mesh.vertices) hull->addPoint(ToBt(Vector3::Scale(v, s)), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    return hull;
  }
  if (mesh.triangles.empty()) {
    Unusable(*this, "has no triangles");
    return nullptr;
  }
  auto copy = std::make_shared<PhysicsMesh>(mesh);
  // Three indices make a triangle, so 12 indices are passed as 4 triangles. The cast needs
  // btScalar to be float and Vector3 to start with x, y, z in a row.
  auto arrays = std::make_unique<btTriangleIndexVertexArray>(
      int(copy->triangles.size() / 3), copy->triangles.data(), int(3 * sizeof(int)), int(copy->vertices.size()),
      reinterpret_cast<btScalar*>(copy->vertices.data()), int(sizeof(Vector3)));
  built_ = copy;
  auto shape = std::make_unique<OwnedMeshShape>(std::move(arrays), copy);
  shape->setLocalScaling(ToBt(s));
  return shape;
}


// Takes the box around the vertices as the volume: extents 2 x 1 x 3 at scale (1, 2, 1) give 12,
// whatever the mesh looks like inside.
float MeshCollider::Volume(Vector3 s) const {
  const PhysicsMesh& mesh = Mesh();
  if (mesh.vertices.empty()) return 0;
  Vector3 lo = mesh.vertices[0], hi = lo;
  for (const Vector3& v : mesh.vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  const Vector3 d = Vector3::Scale(hi - lo, s);
  return std::fabs(d.x * d.y * d.z);
}

// ---------------------------------------------------------------- terrain

namespace {
// The resolutions are checked first, so no negative number reaches the unsigned product. A 3 x 4
// grid needs exactly 12 heights. Writing !(x > 0) also turns away NaN.
bool TerrainUsable(const TerrainCollider& t, std::string& problem) {
  if (t.resolutionX < 2 || t.resolutionZ < 2) problem = "needs at least 2 x 2 height samples";
  else if (t.heights.size() != std::size_t(t.resolutionX) * std::size_t(t.resolutionZ))
    problem = "has " + std::to_string(t.heights.size()) + " heights for a " + std::to_string(t.resolutionX) + " x " +
              std::to_string(t.resolutionZ) + " grid";
  else if (!(t.size.x > 0) || !(t.size.z > 0) || !std::isfinite(t.size.x) || !std::isfinite(t.size.z))
    problem = "needs a positive size in X and Z";
  else if (std::any_of(t.heights.begin(), t.heights.end(), [](float h) { return !std::isfinite(h); }))
    problem = "has a height that is not a finite number";
  return problem.empty();
}
}  // namespace

std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(Vector3 s) const {
  std::string problem;
  if (!TerrainUsable(*this, problem)) {
    Unusable(*this, problem);
    return nullptr;
  }
  // The height field points into built_, so edits to heights show only after the next build.
  built_ = heights;
  const auto [lo, hi] = std::minmax_element(built_.begin(), built_.end());
  auto shape = std::make_unique<btHeightfieldTerrainShape>(resolutionX, resolutionZ, built_.data(), 1.0f, *lo,
                                                           std::max(*hi, *lo + 1e-3f), 1, PHY_FLOAT, false);
  // Bullet's samples lie one unit apart, so X and Z scale by the real gap: size 100 with 101
  // samples gives 1, times the object's scale.
  shape->setLocalScaling(btVector3(size.x / float(resolutionX - 1) * s.x, s.y, size.z / float(resolutionZ - 1) * s.z));
  // A ray walks the field cell by cell; with each 4 x 4 block's height range known, a low ray
  // (a sight line, a shell) skips the blocks it passes above or below.
  shape->buildAccelerator(4);
  return shape;
}

void TerrainCollider::OnEnable() {
  Collider::OnEnable();
  FieldChanged.Raise(*this);
}

// Bullet centres a height field on the middle of its box; ours starts at the object's origin.
Vector3 TerrainCollider::ShapeCenter() const {
  if (heights.empty()) return {};
  const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
  // Has to use the same height range as BuildShape, or the field would sit too high or low.
  // Heights from 2 to 6 put the centre at y = 4.
  return {size.x / 2, (*lo + std::max(*hi, *lo + 1e-3f)) / 2, size.z / 2};
}


// Blends the four samples around the point, first along X, then along Z. Unusable data or a point
// off the grid gives 0.
float TerrainCollider::SampleHeight(float x, float z) const {
  std::string problem;
  if (!TerrainUsable(*this, problem)) return 0;
  const Vector3 local = transform().InverseTransformPoint({x, 0, z});
  const float gx = local.x / size.x * float(resolutionX - 1);
  const float gz = local.z / size.z * float(resolutionZ - 1);
  if (gx < 0 || gz < 0 || gx > float(resolutionX - 1) || gz > float(resolutionZ - 1)) return 0;
  // The far edge belongs to the last cell: with 5 samples, gx = 4 gives x0 = 3 and fx = 1, so x0 +
  // 1 stays in range.
  const int x0 = std::min(int(gx), resolutionX - 2), z0 = std::min(int(gz), resolutionZ - 2);
  const float fx = gx - float(x0), fz = gz - float(z0);
  // Samples are stored row by row along X: in a grid 5 wide, sample (2, 1) is at index 7.
  auto h = [&](int i, int j) { return heights[std::size_t(j) * std::size_t(resolutionX) + std::size_t(i)]; };
  const float a = Mathf::Lerp(h(x0, z0), h(x0 + 1, z0), fx);
  const float b = Mathf::Lerp(h(x0, z0 + 1), h(x0 + 1, z0 + 1), fx);
  return transform().TransformPoint({local.x, Mathf::Lerp(a, b, fz), local.z}).y;
}

}  // namespace engine
