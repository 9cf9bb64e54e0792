/*
 * Keeps each object's local pose as the source of truth and derives world values from it lazily,
 * through the parents. Setters turn world input into local values, store them and mark this
 * transform and its subtree stale through LocalChanged. A later read refreshes what it needs,
 * pulling fresh ancestor values on the way, so staleness travels down the tree and computation
 * climbs it. The static structureChanges_ tells cached scale checks that some scale or parent
 * changed.
 */
#include "platform/core/transform.h"

#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace engine {

// Refreshing any world value also refreshes one in the parent, which is why a fully stale
// transform can end the walk.
void Transform::MarkDirty() {
  // Descendants of a transform whose world values are all stale are stale already.
  if (rotationDirty_ && positionDirty_ && matrixDirty_) return;
  rotationDirty_ = positionDirty_ = matrixDirty_ = true;
  for (auto& child : owner_.children_) child->transform_.MarkDirty();
}

void Transform::LocalChanged() {
  ++localVersion_;
  // Cleared so MarkDirty cannot return early: the direct children are visited even if this
  // transform was already stale.
  rotationDirty_ = positionDirty_ = matrixDirty_ = false;
  MarkDirty();
}

namespace {

// Transform matrices keep (0, 0, 0, 1) as their last row, so the products below
// leave out the terms that are zero; every sum still starts at 0 and adds in the
// order of the full 4x4 product, so the results are the same to the last bit.
// A column (four floats, row 3 last) is worked on as one: each lane does what the
// plain sum for its row does, in the same order.
typedef float Lanes __attribute__((vector_size(16)));

Lanes LoadColumn(const Matrix4x4& m, int c) {
  Lanes v;
  std::memcpy(&v, &m.m[c * 4], sizeof v);
  return v;
}

void StoreColumn(Matrix4x4& m, int c, Lanes v, float row3) {
  std::memcpy(&m.m[c * 4], &v, sizeof v);
  // Overwrites whatever lane 3 held, so callers need not keep it meaningful.
  m(3, c) = row3;
}

Lanes Splat(float f) { return Lanes{f, f, f, f}; }

// Rows 0 to 2 of a * (x, y, z, 0).
Lanes AffineColumn(const Matrix4x4& a, float x, float y, float z) {
  return ((Splat(0) + LoadColumn(a, 0) * Splat(x)) + LoadColumn(a, 1) * Splat(y)) + LoadColumn(a, 2) * Splat(z);
}

// The translation column of AffineTRS for this position.
Vector3 TranslationColumn(const Vector3& position) {
  // Adding 0 is not idle: it turns -0 into +0, as the full product would.
  return {0.0f + (0.0f + position.x), 0.0f + (0.0f + position.y), 0.0f + (0.0f + position.z)};
}

// Matrix4x4::TRS without its two full products.
Matrix4x4 AffineTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  const Matrix4x4 r = Matrix4x4::Rotate(rotation);
  Matrix4x4 m;
  // Scale multiplies whole rotation columns: (2, 1, 1) doubles only column 0.
  for (int c = 0; c < 3; ++c) StoreColumn(m, c, Splat(0) + (Splat(0) + LoadColumn(r, c)) * Splat(scale[c]), 0);
  const Vector3 t = TranslationColumn(position);
  StoreColumn(m, 3, Lanes{t.x, t.y, t.z, 0}, 1);
  return m;
}

// a * b for two transform matrices.
Matrix4x4 AffineProduct(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 m;
  for (int c = 0; c < 3; ++c) StoreColumn(m, c, AffineColumn(a, b(0, c), b(1, c), b(2, c)), 0);
  // A position has an implied fourth component of 1, so the parent's shift is added last.
  StoreColumn(m, 3, AffineColumn(a, b(0, 3), b(1, 3), b(2, 3)) + LoadColumn(a, 3), 1);
  return m;
}

}  // namespace

void Transform::UpdateMatrix() const {
  const Matrix4x4 local = AffineTRS(localPosition_, localRotation_, localScale_);
  if (GameObject* p = owner_.parent_) localToWorld_ = AffineProduct(p->transform_.localToWorldMatrix(), local);
  else localToWorld_ = local;
  worldPosition_ = {localToWorld_.m[12], localToWorld_.m[13], localToWorld_.m[14]};
  // Counts recomputations, not writes: three moves before the next matrix read raise it by one.
  ++worldVersion_;
  matrixDirty_ = positionDirty_ = false;
}

// Leaves matrixDirty_ set and worldVersion_ unchanged, so a later worldVersion() call still
// reports the move.
void Transform::UpdatePosition() const {
  // The matrix's translation column, worked out alone: only the parent's matrix is needed.
  const Vector3 shift = TranslationColumn(localPosition_);
  if (GameObject* p = owner_.parent_) {
    const Matrix4x4& up = p->transform_.localToWorldMatrix();
    const Lanes column = AffineColumn(up, shift.x, shift.y, shift.z) + LoadColumn(up, 3);
    worldPosition_ = {column[0], column[1], column[2]};
  } else {
    worldPosition_ = shift;
  }
  positionDirty_ = false;
}

void Transform::UpdateRotation() const {
  if (GameObject* p = owner_.parent_) worldRotation_ = p->transform_.rotation() * localRotation_;
  else worldRotation_ = localRotation_;
  rotationDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  LocalChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.normalized();
  LocalChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
  // An equal scale keeps UnscaledToRoot caches valid, though the subtree is still marked stale.
  if (!(s == localScale_)) ++structureChanges_;
  localScale_ = s;
  LocalChanged();
}

bool Transform::UnscaledToRoot() const {
  // scaleCheckedAt_ starts at ~0u and the counter at 0, which forces a first check.
  if (scaleCheckedAt_ != structureChanges_) {
    unscaledToRoot_ = true;
    for (const GameObject* o = &owner_; o && unscaledToRoot_; o = o->parent_)
      unscaledToRoot_ = o->transform_.localScale_ == Vector3::one();
    scaleCheckedAt_ = structureChanges_;
  }
  return unscaledToRoot_;
}

// Multiplies axis by axis and ignores rotation between levels: (1, 2, 1) under a parent of (3, 1,
// 1) gives (3, 2, 1).
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (GameObject* p = owner_.parent_; p; p = p->parent_) s = Vector3::Scale(s, p->transform_.localScale_);
  return s;
}

void Transform::SetPosition(const Vector3& p) {
  if (GameObject* parent = owner_.parent_) SetLocalPosition(parent->transform_.InverseTransformPoint(p));
  else SetLocalPosition(p);
}

void Transform::SetRotation(const Quaternion& q) {
  if (GameObject* parent = owner_.parent_) SetLocalRotation(Quaternion::Inverse(parent->transform_.rotation()) * q);
  else SetLocalRotation(q);
}

// Writes the local fields directly, so the subtree is marked once and localVersion_ rises by one,
// not two.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  if (GameObject* parent = owner_.parent_) {
    const Transform& up = parent->transform_;
    // With an unrotated, unscaled root parent at (10, 0, 0), world (12, 0, 0) becomes local (2, 0,
    // 0).
    const Quaternion inverse = Quaternion::Inverse(up.rotation());
    // Without scale above, the parent's matrix is a rotation and a shift: undo them directly.
    localPosition_ = up.UnscaledToRoot() ? inverse * (p - up.position()) : up.InverseTransformPoint(p);
    localRotation_ = (inverse * q).normalized();
  } else {
    localPosition_ = p;
    localRotation_ = q.normalized();
  }
  LocalChanged();
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return worldToLocalMatrix().MultiplyPoint3x4(p);
}

void Transform::Translate(const Vector3& delta, Space space) {
  // A Self delta is turned but not scaled, so its length is in world units even under a scaled
  // parent.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
  const Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
  if (space == Space::Self) SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  else SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Half a turn about y around the origin takes (1, 0, 0) to (-1, 0, 0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform_ : nullptr; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Both are copied before Reparent, because afterwards they would be derived through the new
  // parent.
  const Vector3 p = position();
  const Quaternion r = rotation();
  Engine::Get().Reparent(owner_, parent ? &parent->owner_ : nullptr);
  ++structureChanges_;
  // Only position and rotation are restored; the local scale is not adjusted here to offset the
  // new parent's.
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
  }
}

Transform* Transform::root() const {
  GameObject* o = &owner_;
  while (o->parent_) o = o->parent_;
  return &o->transform_;
}

int Transform::childCount() const { return int(owner_.children_.size()); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_.children_[index]->transform_;
}

int Transform::GetSiblingIndex() const {
  // Roots report 0, the same as a first child.
  if (!owner_.parent_) return 0;
  const auto& siblings = owner_.parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &owner_) return int(i);
  return 0;
}

// Each path part takes the first child of that name, without backtracking: if the first of two A
// children lacks B, "A/B" gives null. An empty path gives this transform, and "A/" ends at A.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : t->owner_.children_)
      if (child->name() == name) {
        next = &child->transform_;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// A null ancestor matches nothing, so the answer is false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const GameObject* o = &owner_; o; o = o->parent_)
    if (&o->transform_ == ancestor) return true;
  return false;
}

}  // namespace engine
