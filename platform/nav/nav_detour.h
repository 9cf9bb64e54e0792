// Small conversions between engine types and Detour's float triples and
// filters; private to platform/nav.
#pragma once

#include <DetourNavMeshQuery.h>

#include "platform/math/vector3.h"
#include "platform/nav/nav_source_mesh.h"

namespace engine::nav_detail {

struct DtVec {
  float v[3];
  explicit DtVec(const Vector3& p) : v{p.x, p.y, p.z} {}
  operator const float*() const { return v; }
  operator float*() { return v; }
};

// Longest corridor a path query walks.
inline constexpr int kMaxPathPolys = 256;

inline Vector3 FromDt(const float* p) { return {p[0], p[1], p[2]}; }

// Detour area id for an engine area: 0 is solid, so walkable areas shift by one.
inline unsigned char DetourArea(int area) {
  return area == NavMeshArea::NotWalkable ? 0 : static_cast<unsigned char>(area + 1);
}
inline unsigned short AreaFlag(unsigned char detourArea) {
  return detourArea >= 1 && detourArea <= NavMeshArea::Count ? static_cast<unsigned short>(1u << (detourArea - 1)) : 0;
}

inline dtQueryFilter MaskFilter(int areaMask) {
  dtQueryFilter f;
  f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  f.setExcludeFlags(0);
  return f;
}

}  // namespace engine::nav_detail
