// Transform: an object's local position, rotation and scale, the world values
// derived through its parents, and the point/direction conversions game code uses.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local values, relative to the parent.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  // World values (inline: read all over every frame, mostly while still fresh).
  Vector3 position() const {
    if (positionDirty_) UpdatePosition();
    return worldPosition_;
  }
  Quaternion rotation() const {
    if (rotationDirty_) UpdateRotation();
    return worldRotation_;
  }
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  // One write of both (the parent's inverse taken once): what the physics uses for every moved body.
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  // Changes whenever the world pose may have changed (this transform's or an
  // ancestor's), so a reader can skip one that did not move without comparing.
  std::uint32_t worldVersion() const {
    if (matrixDirty_) UpdateMatrix();
    return worldVersion_;
  }
  // Changes whenever this transform's own local values are set.
  std::uint32_t localVersion() const { return localVersion_; }
  // Bumped by every change of a local scale and every re-parenting, anywhere:
  // lossy scales and the paths between objects can only have changed when this has.
  static std::uint32_t structureChanges() { return structureChanges_; }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }

  const Matrix4x4& localToWorldMatrix() const {
    if (matrixDirty_) UpdateMatrix();
    return localToWorld_;
  }
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  // Point (position, rotation and scale), direction (rotation only) and vector (rotation and scale).
  Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulers, Space space = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());

  // Hierarchy (the children are owned by the object; these are views).
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  // A child by name, or by a path of names "A/B/C" below this transform.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;  // true for the transform itself too

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneFileReader;
  void MarkDirty();
  // Its own local values changed: it and everything below must be worked out again.
  void LocalChanged();
  // The world rotation, position and matrix are worked out apart, each when it
  // is read (and only then called): a torque in body axes needs only the
  // rotation, and a position only the parent's matrix, not this transform's own.
  void UpdateRotation() const;
  void UpdatePosition() const;
  void UpdateMatrix() const;
  // Whether this transform and all above it have scale one; looked at again
  // only after some scale or parent changed.
  bool UnscaledToRoot() const;

  // In the order they are used together, a cache line (64 bytes) a group. The
  // first group fills the line GameObject opens with its parent and children, so
  // a walk down or up the tree and a test for stale values read one line per
  // object; the local and world pose come next, the matrix last.
  mutable bool rotationDirty_ = true, positionDirty_ = true, matrixDirty_ = true;
  mutable std::uint32_t worldVersion_ = 0;
  GameObject& owner_;
  std::uint32_t localVersion_ = 0;
  Vector3 localScale_{1, 1, 1};

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  mutable Quaternion worldRotation_{};
  mutable Vector3 worldPosition_{};
  mutable std::uint32_t scaleCheckedAt_ = ~0u;
  mutable bool unscaledToRoot_ = true;

  mutable Matrix4x4 localToWorld_ = Matrix4x4::identity();

  static inline std::uint32_t structureChanges_ = 0;
};

}  // namespace engine
