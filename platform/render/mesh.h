// Mesh: a shared triangle mesh asset (vertices, uv, colours, normals, triangles, bounds), built
// in code by the golf ground pieces and content builders and drawn by the window backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/named_assets.h"

namespace engine {

class Mesh {
 public:
  static constexpr const char* kAssetKey = "mesh";
  std::string name;

  explicit Mesh(std::string n = "") : name(std::move(n)) {}

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Every setter bumps revision(), which tells the backend to upload the mesh again.
  void SetVertices(std::vector<Vector3> v);
  void SetUVs(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> c);
  void SetNormals(std::vector<Vector3> n);
  // Indices outside the vertex list are dropped with a warning, whole triangles at a time.
  void SetTriangles(std::vector<int> t);
  void Clear();

  // Local bounds as of the last RecalculateBounds (vertices do not update them on their own).
  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }
  void RecalculateBounds();
  // Smooth normals: the area-weighted face normals around each vertex.
  void RecalculateNormals();

  // A hint for the backend that this mesh changes often.
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }
  std::uint64_t revision() const { return revision_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<Vector3> normals_;
  std::vector<int> triangles_;
  Bounds bounds_{};
  bool dynamic_ = false;
  std::uint64_t revision_ = 0;
};

using MeshLibrary = NamedAssets<Mesh>;

}  // namespace engine
