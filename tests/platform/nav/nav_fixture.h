// Test fixture for navigation tests: a fresh engine per test with a quiet log,
// ground slabs and walls as bake sources, and path checks against footprints.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_components.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_system.h"

namespace navtest {

using engine::Vector3;

// A walkable slab whose top face lies at y = 0 over the given rectangle (x/z from center, full size).
inline engine::NavMeshSourceMesh Ground(Vector3 center = {0, 0, 0}, float sizeX = 40, float sizeZ = 40) {
  return engine::BoxSourceMesh(center + Vector3{0, -0.5f, 0}, {sizeX, 1, sizeZ});
}

// A block standing on the ground, too tall to climb.
inline engine::NavMeshSourceMesh Block(Vector3 footCenter, float sizeX, float sizeZ, float height = 2) {
  return engine::BoxSourceMesh(footCenter + Vector3{0, height / 2, 0}, {sizeX, height, sizeZ});
}

// True when the segment a-b crosses the rectangle [lo, hi] seen from above.
inline bool SegmentCrossesRect(Vector3 a, Vector3 b, float loX, float loZ, float hiX, float hiZ) {
  float t0 = 0, t1 = 1;
  const float p[2] = {a.x, a.z}, d[2] = {b.x - a.x, b.z - a.z}, lo[2] = {loX, loZ}, hi[2] = {hiX, hiZ};
  for (int i = 0; i < 2; ++i) {
    if (d[i] == 0) {
      if (p[i] < lo[i] || p[i] > hi[i]) return false;
      continue;
    }
    float ta = (lo[i] - p[i]) / d[i], tb = (hi[i] - p[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta), t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

// True when no leg of the path crosses the square footprint of half size `half` around (cx, cz).
inline bool PathAvoids(const std::vector<Vector3>& corners, float cx, float cz, float halfX, float halfZ) {
  for (std::size_t i = 1; i < corners.size(); ++i)
    if (SegmentCrossesRect(corners[i - 1], corners[i], cx - halfX, cz - halfZ, cx + halfX, cz + halfZ)) return false;
  return true;
}

inline float PathLength(const std::vector<Vector3>& corners) {
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
  return length;
}

inline float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

class NavTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::RegisterNavComponents();
    engine_ = std::make_unique<engine::Engine>();
  }
  void TearDown() override { engine_.reset(); }

  engine::NavMeshSystem& nav() { return engine::NavMeshSystem::Get(); }
  bool Bake(const std::vector<engine::NavMeshSourceMesh>& sources, const engine::NavBakeSettings& s = {}) {
    return nav().Bake(sources, s);
  }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  static std::size_t LinesWith(std::string_view text) {
    std::size_t n = 0;
    for (const auto& line : engine::Log::Lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace navtest
