/*
 * Stores mesh data and bumps the revision on each data change. Vertices must be set before
 * triangles, since indices are checked against the current vertex list, and bounds and normals are
 * recalculated only on request.
 */
#include "platform/render/mesh.h"

#include "platform/core/log.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  ++revision_;
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  ++revision_;
}
void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  ++revision_;
}
void Mesh::SetNormals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  ++revision_;
}

void Mesh::SetTriangles(std::vector<int> t) {
  const int n = vertexCount();
  std::vector<int> kept;
  kept.reserve(t.size());
  // A leftover index also counts as dropped: 7 indices keep at most two triangles and warn.
  bool dropped = t.size() % 3 != 0;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    if (t[i] < 0 || t[i] >= n || t[i + 1] < 0 || t[i + 1] >= n || t[i + 2] < 0 || t[i + 2] >= n) {
      dropped = true;
      continue;
    }
    kept.insert(kept.end(), {t[i], t[i + 1], t[i + 2]});
  }
  if (dropped) Log::Warning("Mesh '" + name + "': triangles with indices outside the vertex list were dropped.");
  triangles_ = std::move(kept);
  ++revision_;
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  normals_.clear();
  triangles_.clear();
  bounds_ = {};
  ++revision_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& v : vertices_) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size(), Vector3::zero());
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Clockwise triangles face the viewer in our left-handed space.
    const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The face vector is left unnormalized: its length is twice the triangle's area, so larger
    // triangles weigh more.
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  // Vertices in no triangle, or only in zero-area ones, get a zero normal instead of a division by
  // zero length.
  for (Vector3& v : n) v = v.sqrMagnitude() > 0 ? v.normalized() : Vector3::zero();
  SetNormals(std::move(n));
}

}  // namespace engine
