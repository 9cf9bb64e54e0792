/*
 * Answers point and path queries on a baked mesh and keeps the mesh in step with carving
 * obstacles. A query turns the area mask into a Detour filter, snaps its points to polygons and
 * converts the result back. Adding or removing an obstacle just queues a request in the tile cache
 * and sets tilesDirty_; the mesh changes when UpdateTiles runs, either from outside or because the
 * request queue was full.
 */
#include "platform/nav/nav_mesh_data.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/nav_detour.h"
#include "platform/nav/nav_tile_cache_hooks.h"

namespace engine {

using nav_detail::DtVec;
using nav_detail::FromDt;
using nav_detail::kMaxPathPolys;

namespace {
constexpr int kMaxTileUpdates = 4096;  // a full rebuild of the largest mesh we allow
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

NavMeshData::NavMeshData() : hooks_(std::make_unique<Hooks>()) {}

// The tile cache holds pointers into hooks_, which outlives it here because members are destroyed
// after this body has run.
NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(query_);
  dtFreeTileCache(tileCache_);
  dtFreeNavMesh(navMesh_);
}

int NavMeshData::tileCount() const {
  int count = 0;
  // The pointer to const selects dtNavMesh's public getTile; the non-const overload is private.
  // Slots without a header are unused.
  const dtNavMesh* mesh = navMesh_;
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header) ++count;
  return count;
}

int NavMeshData::polygonCount() const {
  int count = 0;
  const dtNavMesh* mesh = navMesh_;
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header) count += tile->header->polyCount;
  return count;
}

// Half sizes of the search box, with a floor for small agents: a radius of 0.75 and a height of
// 1.8 give {1.5, 2, 1.5}.
Vector3 NavMeshData::placementExtents() const {
  const float across = std::max(2 * settings_.agentRadius, 1.0f);
  return {across, std::max(settings_.agentHeight, 2.0f), across};
}

bool NavMeshData::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) const {
  hit = NavMeshHit{};
  // An infinite, NaN or negative distance becomes a very wide but finite search.
  if (!std::isfinite(maxDistance) || maxDistance < 0) maxDistance = 1e4f;
  const dtQueryFilter filter = nav_detail::MaskFilter(areaMask);
  const DtVec extents(Vector3{maxDistance, maxDistance, maxDistance});
  dtPolyRef ref = 0;
  float nearest[3];
  // A search that finds nothing still succeeds, with a ref of 0, so both are tested.
  if (dtStatusFailed(query_->findNearestPoly(DtVec(point), extents, &filter, &ref, nearest)) || !ref) return false;
  const Vector3 found = FromDt(nearest);
  const float distance = Vector3::Distance(point, found);
  // The search covers a box, whose corners lie beyond maxDistance: with a limit of 1, a point 0.9
  // away in both x and z is 1.27 away and is refused.
  if (distance > maxDistance) return false;
  unsigned char area = 0;
  navMesh_->getPolyArea(ref, &area);
  hit.position = found;
  hit.distance = distance;
  // Back to the bit that area masks use: Detour area 4 gives 1 << 3 = 8.
  hit.mask = nav_detail::AreaFlag(area);
  hit.hit = true;
  return true;
}

bool NavMeshData::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) const {
  path.ClearCorners();
  const dtQueryFilter filter = nav_detail::MaskFilter(areaMask);
  const DtVec extents(placementExtents());
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  query_->findNearestPoly(DtVec(from), extents, &filter, &startRef, start);
  query_->findNearestPoly(DtVec(to), extents, &filter, &endRef, end);
  if (!startRef || !endRef) return false;

  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, start, end, &filter, polys, &count, kMaxPathPolys)) || !count)
    return false;
  // findPath also succeeds when it can't reach the goal or fills the buffer, so the last polygon
  // decides.
  const bool complete = polys[count - 1] == endRef;
  // Moves the end onto the last polygon reached; otherwise the corners would aim at a point
  // outside the corridor.
  if (!complete) query_->closestPointOnPoly(polys[count - 1], end, end, nullptr);

  float corners[kMaxPathPolys * 3];
  int cornerCount = 0;
  query_->findStraightPath(start, end, polys, count, corners, nullptr, nullptr, &cornerCount, kMaxPathPolys);
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(FromDt(corners + 3 * i));
  path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return complete;
}

std::uint32_t NavMeshData::AddBoxObstacle(const Vector3& center, const Vector3& halfExtents, float yawDegrees) {
  const float r = settings_.agentRadius;
  // Widens the sides but not the height: a half width of 0.5 with an agent radius of 0.5 carves 1.
  const DtVec half(Vector3{halfExtents.x + r, halfExtents.y, halfExtents.z + r});
  dtObstacleRef ref = 0;
  dtStatus status = tileCache_->addBoxObstacle(DtVec(center), half, yawDegrees * kDegToRad, &ref);
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {  // request queue full: drain it, then try once more
    UpdateTiles();
    status = tileCache_->addBoxObstacle(DtVec(center), half, yawDegrees * kDegToRad, &ref);
  }
  if (dtStatusFailed(status)) return 0;
  // Without this flag UpdateTiles returns at once, and the queued request would wait.
  tilesDirty_ = true;
  return ref;
}

std::uint32_t NavMeshData::AddCylinderObstacle(const Vector3& bottomCenter, float radius, float height) {
  dtObstacleRef ref = 0;
  const float r = radius + settings_.agentRadius;
  dtStatus status = tileCache_->addObstacle(DtVec(bottomCenter), r, height, &ref);
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    UpdateTiles();
    status = tileCache_->addObstacle(DtVec(bottomCenter), r, height, &ref);
  }
  if (dtStatusFailed(status)) return 0;
  tilesDirty_ = true;
  return ref;
}

void NavMeshData::RemoveObstacle(std::uint32_t ref) {
  // Accepts the 0 that a refused add returned.
  if (!ref) return;
  if (dtStatusDetail(tileCache_->removeObstacle(ref), DT_BUFFER_TOO_SMALL)) {
    UpdateTiles();
    tileCache_->removeObstacle(ref);
  }
  tilesDirty_ = true;
}

bool NavMeshData::UpdateTiles() {
  if (!tilesDirty_) return false;
  tilesDirty_ = false;
  // Raised before the rebuild and even if it stops early, since some tiles may have been replaced
  // by then.
  ++tileGeneration_;
  bool upToDate = false;
  // One update call rebuilds at most one tile, hence the loop; the cap bounds it should the cache
  // not report that it is up to date.
  for (int i = 0; i < kMaxTileUpdates && !upToDate; ++i)
    if (dtStatusFailed(tileCache_->update(0, navMesh_, &upToDate))) break;
  return true;
}

}  // namespace engine
