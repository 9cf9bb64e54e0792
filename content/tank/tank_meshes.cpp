/*
 * Computes vertex and triangle lists for a box, a wheel and a track ribbon, each returned in a new
 * mesh with its bounds recalculated. The track takes two passes: arcs are sampled into one loop of
 * side-view points, then each point becomes a vertex on either edge. The second pass also records
 * the vertex indices each anchor may move, so those lists hold only while the vertex order does.
 */
#include "content/tank/tank_meshes.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace content::tank {

using engine::Vector2;
using engine::Vector3;

std::shared_ptr<engine::Mesh> BoxMesh(const std::string& name, const Vector3& size) {
  auto mesh = std::make_shared<engine::Mesh>(name);
  const Vector3 h = size * 0.5f;
  std::vector<Vector3> v;
  // The bits of i pick the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z. The triangle
  // list relies on this numbering.
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
  mesh->SetVertices(std::move(v));
  mesh->SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<engine::Mesh> WheelMesh(const std::string& name, float radius, float width) {
  constexpr int kSides = 16;
  auto mesh = std::make_shared<engine::Mesh>(name);
  std::vector<Vector3> v;
  std::vector<int> t;
  for (int i = 0; i < kSides; ++i) {
    const float a = float(i) / kSides * 2 * engine::Mathf::PI;
    v.push_back({radius * std::cos(a), -width / 2, radius * std::sin(a)});
    v.push_back({radius * std::cos(a), width / 2, radius * std::sin(a)});
    // The modulo joins the last side, 15, back to rim vertices 0 and 1.
    const int a0 = 2 * i, a1 = 2 * i + 1, b0 = 2 * ((i + 1) % kSides), b1 = b0 + 1;
    t.insert(t.end(), {a0, b0, a1, a1, b0, b1});
  }
  // Both faces closed, so a wheel seen from the side is a disc, not a hoop.
  const int inner = int(v.size()), outer = inner + 1;
  v.push_back({0, -width / 2, 0});
  v.push_back({0, width / 2, 0});
  for (int i = 0; i < kSides; ++i) {
    const int a = 2 * i, b = 2 * ((i + 1) % kSides);
    t.insert(t.end(), {inner, b, a, outer, a + 1, b + 1});
  }
  mesh->SetVertices(std::move(v));
  mesh->SetTriangles(std::move(t));
  mesh->RecalculateBounds();
  return mesh;
}

TrackShape TrackMesh(const std::string& name, const std::vector<TrackArc>& path, float width, float uvScale,
                     const std::vector<TrackAnchor>& anchors) {
  constexpr float kDegreesPerPoint = 15;
  std::vector<Vector2> points;  // (z, y)
  for (const TrackArc& arc : path) {
    const float sweep = arc.endAngle - arc.startAngle;
    // Rounding up keeps each step within 15 degrees: a sweep of 100 gives 7 steps and 8 points. A
    // zero sweep gives one point, hence the guarded division below.
    const int steps = std::max(0, int(std::ceil(std::fabs(sweep) / kDegreesPerPoint)));
    for (int s = 0; s <= steps; ++s) {
      const float a = (arc.startAngle + (steps ? sweep * float(s) / float(steps) : 0)) * engine::Mathf::Deg2Rad;
      points.push_back({arc.z + arc.radius * std::sin(a), arc.y + arc.radius * std::cos(a)});
    }
  }
  TrackShape shape{std::make_shared<engine::Mesh>(name), std::vector<std::vector<int>>(anchors.size())};
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<int> t;
  float along = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) along += (points[i] - points[i - 1]).magnitude();
    v.push_back({-width / 2, points[i].y, points[i].x});
    v.push_back({width / 2, points[i].y, points[i].x});
    uv.push_back({0, along * uvScale});
    uv.push_back({1, along * uvScale});
    // Straight runs need no arcs: the strip between one arc's last point and the next arc's first
    // forms them, and the modulo closes the loop.
    const int a0 = int(2 * i), a1 = a0 + 1, b0 = int(2 * ((i + 1) % points.size())), b1 = b0 + 1;
    t.insert(t.end(), {a0, a1, b0, a1, b1, b0});
    // Zones may overlap, so one point can land in several anchors' lists.
    for (std::size_t k = 0; k < anchors.size(); ++k)
      if (points[i].y < anchors[k].y && std::fabs(points[i].x - anchors[k].z) < anchors[k].zoneWidth / 2)
        shape.movableVertices[k].insert(shape.movableVertices[k].end(), {a0, a1});
  }
  shape.mesh->SetVertices(std::move(v));
  shape.mesh->SetUVs(std::move(uv));
  shape.mesh->SetTriangles(std::move(t));
  shape.mesh->RecalculateBounds();
  return shape;
}

}  // namespace content::tank
