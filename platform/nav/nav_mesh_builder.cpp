/*
 * Turns source triangles into a ready NavMeshData. The input is checked first, because the later
 * steps index and round without tests of their own. The meshes are then merged into one soup,
 * whose triangles are sorted into a grid of square tiles in x and z. BakeTile voxelises a tile
 * that has triangles and stores its compressed layers in the tile cache, and the Detour tiles are
 * built from those layers. Obstacles can therefore recarve a tile later without the source
 * geometry. Cache and mesh are set up before the first tile, with the same origin and tile size.
 */
#include "platform/nav/nav_mesh_builder.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/nav_tile_cache_hooks.h"

namespace engine {

namespace {

// Also sizes the cache and the mesh, which reserve this many tile slots per column.
constexpr int kLayersPerTile = 4;       // stacked walkable levels one tile column may hold
// 14 bits give 16384 tile slots, or 4096 columns of four layers, and leave 8 bits, 256 polygons,
// for a tile.
constexpr int kMaxTileBits = 14;         // 32-bit polygon refs: tile bits + polygon bits = 22
// Size of the query's search node pool; a path search that uses it up ends with a partial path.
constexpr int kQueryNodes = 4096;

// All source meshes merged into Recast's arrays, with one Detour area per triangle.
struct Soup {
  std::vector<float> vertices;
  std::vector<int> triangles;
  // Runs parallel to triangles: areas[t] belongs to the indices 3t to 3t + 2.
  std::vector<unsigned char> areas;
  float bmin[3], bmax[3];
};

// Returns the first problem found, or an empty string. Merge and the tile sorting depend on these
// checks: a bad index would read outside the vertex array, and a non-finite vertex would spoil the
// bounds that the whole grid is laid out from.
std::string CheckSources(const std::vector<NavMeshSourceMesh>& sources) {
  std::size_t triangles = 0;
  for (std::size_t m = 0; m < sources.size(); ++m) {
    const NavMeshSourceMesh& mesh = sources[m];
    const std::string which = "source mesh " + std::to_string(m);
    if (mesh.triangles.size() % 3) return which + " has a triangle list not a multiple of 3 long";
    if (mesh.area < 0 || mesh.area >= NavMeshArea::Count)
      return which + " has area " + std::to_string(mesh.area) + " (areas are 0 ... 15)";
    for (int i : mesh.triangles)
      if (i < 0 || std::size_t(i) >= mesh.vertices.size())
        return which + " has vertex index " + std::to_string(i) + " out of range (" +
               std::to_string(mesh.vertices.size()) + " vertices)";
    for (const Vector3& v : mesh.vertices)
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return which + " has a non-finite vertex";
    triangles += mesh.triangles.size() / 3;
  }
  // Triangles are counted rather than meshes, since a list of meshes may still hold no triangles.
  if (triangles == 0) return "there is no source geometry";
  return {};
}

Soup Merge(const std::vector<NavMeshSourceMesh>& sources, const rcConfig& cfg) {
  Soup soup;
  rcContext ctx(false);
  for (const NavMeshSourceMesh& mesh : sources) {
    const int base = int(soup.vertices.size() / 3);
    for (const Vector3& v : mesh.vertices) soup.vertices.insert(soup.vertices.end(), {v.x, v.y, v.z});
    // Indices are local to their mesh, so they shift by the vertices already merged: after a mesh
    // of 8 vertices, index 2 becomes 10.
    for (int i : mesh.triangles) soup.triangles.push_back(base + i);
  }
  const int nv = int(soup.vertices.size() / 3), nt = int(soup.triangles.size() / 3);
  // The slope test below writes to walkable triangles and leaves the others alone, so the areas
  // must start at 0. It goes by the face normal, so a floor wound to face down counts as solid.
  soup.areas.assign(std::size_t(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.vertices.data(), nv, soup.triangles.data(), nt,
                          soup.areas.data());
  // Walkable faces take their mesh's area; "not walkable" meshes stay solid.
  std::size_t t = 0;
  // Visits the meshes in the order they were merged, which keeps t on the right triangle. A
  // nonzero mark from the slope test is replaced by the mesh's own area id: a walkable area 3 is
  // stored as 4.
  for (const NavMeshSourceMesh& mesh : sources)
    for (std::size_t i = 0; i < mesh.triangles.size() / 3; ++i, ++t)
      soup.areas[t] = soup.areas[t] ? nav_detail::DetourArea(mesh.area) : 0;
  rcCalcBounds(soup.vertices.data(), nv, soup.bmin, soup.bmax);
  return soup;
}

rcConfig MakeConfig(const NavBakeSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = int(std::floor(s.maxClimb / s.cellHeight));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = int(12 / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  // Tiles are voxelised with a margin of their neighbours' ground. Without it, erosion would treat
  // the tile's rim as a wall and open a gap at each seam. A radius of 3 cells gives a border of 6,
  // so a tile of 48 is voxelised 60 cells wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  return cfg;
}

// The smallest number of bits whose power of two is at least v: 5 gives 3, 8 gives 3 and 1 gives
// 0.
int CeilLog2(unsigned v) {
  int bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

// Owners for Recast's intermediate buffers of one tile.
struct TileBuffers {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
  // Covers each early return in BakeTile, so no step there has to free the buffers itself.
  ~TileBuffers() {
    rcFreeHeightfieldLayerSet(layers);
    rcFreeCompactHeightfield(compact);
    rcFreeHeightField(solid);
  }
};

// Voxelises one tile's triangles and adds its layers to the tile cache.
bool BakeTile(int tx, int ty, const Soup& soup, const std::vector<int>& tris, rcConfig cfg, dtTileCache& cache,
              NavMeshData::Hooks& hooks) {
  rcContext ctx(false);
  const float tileWidth = float(cfg.tileSize) * cfg.cs;
  // cfg is a copy, so these bounds stay with this tile. With 48 cells of 0.25 and a border of 6,
  // tile 1 runs from 12 - 1.5 = 10.5 to 24 + 1.5 = 25.5 past the origin: 15 units, the 60 cells of
  // cfg.width. Height spans the whole soup, which lets a column hold several storeys.
  cfg.bmin[0] = soup.bmin[0] + float(tx) * tileWidth - float(cfg.borderSize) * cfg.cs;
  cfg.bmin[1] = soup.bmin[1];
  cfg.bmin[2] = soup.bmin[2] + float(ty) * tileWidth - float(cfg.borderSize) * cfg.cs;
  cfg.bmax[0] = soup.bmin[0] + float(tx + 1) * tileWidth + float(cfg.borderSize) * cfg.cs;
  cfg.bmax[1] = soup.bmax[1];
  cfg.bmax[2] = soup.bmin[2] + float(ty + 1) * tileWidth + float(cfg.borderSize) * cfg.cs;

  TileBuffers b;
  if (!b.solid || !b.compact || !b.layers) return false;
  if (!rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  std::vector<int> local;
  std::vector<unsigned char> areas;
  local.reserve(tris.size() * 3);
  areas.reserve(tris.size());
  for (int t : tris) {
    // The copied indices still point into the shared vertex array, so no vertices are copied per
    // tile.
    local.insert(local.end(), soup.triangles.begin() + 3 * t, soup.triangles.begin() + 3 * t + 3);
    areas.push_back(soup.areas[std::size_t(t)]);
  }
  if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), int(soup.vertices.size() / 3), local.data(), areas.data(),
                            int(areas.size()), *b.solid, cfg.walkableClimb))
    return false;
  // This filter goes first because it makes low obstacles within the climb, such as kerbs,
  // walkable again; run after the ledge filter, it could restore spans that one had cleared.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.compact)) return false;
  // Pulls the walkable area back from walls and drops by the agent's radius, so that paths can
  // treat the agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.compact)) return false;
  if (!rcBuildHeightfieldLayers(&ctx, *b.compact, cfg.borderSize, cfg.walkableHeight, *b.layers)) return false;

  // Layers past the limit are left out, which keeps tlayer within the slots reserved for the
  // column.
  for (int i = 0; i < std::min(b.layers->nlayers, kLayersPerTile); ++i) {
    const rcHeightfieldLayer& layer = b.layers->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    // The header stores these sizes in single bytes. A layer is tileSize cells wide once the
    // border is cut off, so tileSize must not exceed 255.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&hooks.compressor, &header, layer.heights, layer.areas, layer.cons, &data,
                                             &size)))
      return false;
    // On success the cache owns data and frees it, as the flag asks; on failure it is still ours
    // to free.
    if (dtStatusFailed(cache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(data);
      return false;
    }
  }
  return true;
}

}  // namespace

// Each null return sets error first. On success error ends up empty, because the result of
// CheckSources overwrites it.
std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const std::vector<NavMeshSourceMesh>& sources,
                                                   const NavBakeSettings& settings, std::string& error) {
  if (auto problem = settings.Problem()) {
    error = "bake settings: " + *problem;
    return nullptr;
  }
  if (error = CheckSources(sources); !error.empty()) return nullptr;

  const rcConfig cfg = MakeConfig(settings);
  const Soup soup = Merge(sources, cfg);
  int gridW = 0, gridH = 0;
  rcCalcGridSize(soup.bmin, soup.bmax, cfg.cs, &gridW, &gridH);
  // Rounds up so that a partly filled last tile is kept: 100 cells with a tileSize of 48 need 147
  // / 48 = 3 tiles.
  const int tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize, tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
  // Multiplied in 64 bits, so that a huge span reaches the limit check below without overflowing
  // an int.
  const long long columns = (long long)std::max(tilesX, 1) * std::max(tilesZ, 1);
  if (columns * kLayersPerTile > (1ll << kMaxTileBits)) {
    error = "the geometry spans " + std::to_string(tilesX) + " x " + std::to_string(tilesZ) + " tiles, more than " +
            std::to_string((1 << kMaxTileBits) / kLayersPerTile) + "; raise cellSize or tileSize";
    return nullptr;
  }

  // Triangles by the tiles (with their borders) they overlap.
  const float tileWidth = float(cfg.tileSize) * cfg.cs, border = float(cfg.borderSize) * cfg.cs;
  std::vector<std::vector<int>> buckets(static_cast<std::size_t>(columns));
  // A triangle goes to each tile its bounding box touches once grown by the border, because
  // BakeTile voxelises that far out. With tiles 12 wide and a border of 1.5, a triangle from x =
  // 13 to 14 lies in tile 1 but also reaches tile 0, as 11.5 / 12 floors to 0.
  for (int t = 0; t < int(soup.triangles.size() / 3); ++t) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* v = &soup.vertices[std::size_t(soup.triangles[std::size_t(3 * t + k)]) * 3];
      lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
    }
    const auto tileOf = [&](float v, float origin, int count) {
      return std::clamp(int(std::floor((v - origin) / tileWidth)), 0, count - 1);
    };
    const int x0 = tileOf(lo[0] - border, soup.bmin[0], tilesX), x1 = tileOf(hi[0] + border, soup.bmin[0], tilesX);
    const int z0 = tileOf(lo[1] - border, soup.bmin[2], tilesZ), z1 = tileOf(hi[1] + border, soup.bmin[2], tilesZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) buckets[std::size_t(z * tilesX + x)].push_back(t);
  }

  // The constructor is private to this friend class, so make_unique can't call it. From here on,
  // an early return frees the Detour objects through NavMeshData's destructor.
  std::unique_ptr<NavMeshData> data(new NavMeshData());
  data->settings_ = settings;
  data->navMesh_ = dtAllocNavMesh();
  data->tileCache_ = dtAllocTileCache();
  data->query_ = dtAllocNavMeshQuery();
  if (!data->navMesh_ || !data->tileCache_ || !data->query_) {
    error = "out of memory";
    return nullptr;
  }

  dtTileCacheParams cacheParams{};
  dtVcopy(cacheParams.orig, soup.bmin);
  cacheParams.cs = cfg.cs;
  cacheParams.ch = cfg.ch;
  cacheParams.width = cfg.tileSize;
  cacheParams.height = cfg.tileSize;
  // The cache takes the agent's sizes in world units, unlike the cell counts in cfg.
  cacheParams.walkableHeight = settings.agentHeight;
  cacheParams.walkableRadius = settings.agentRadius;
  cacheParams.walkableClimb = settings.maxClimb;
  cacheParams.maxSimplificationError = cfg.maxSimplificationError;
  cacheParams.maxTiles = int(columns) * kLayersPerTile;
  cacheParams.maxObstacles = settings.maxObstacles;
  NavMeshData::Hooks& hooks = *data->hooks_;
  if (dtStatusFailed(data->tileCache_->init(&cacheParams, &hooks.alloc, &hooks.compressor, &hooks.process))) {
    error = "the tile cache could not be set up";
    return nullptr;
  }

  // Tile and polygon numbers share 22 bits of a reference; the other 10 hold the salt that exposes
  // stale references. A 3 x 3 grid needs 36 slots, so 6 bits: 64 tiles with up to 65536 polygons
  // each.
  const int tileBits = std::min(CeilLog2(unsigned(columns * kLayersPerTile)), kMaxTileBits);
  dtNavMeshParams meshParams{};
  dtVcopy(meshParams.orig, soup.bmin);
  meshParams.tileWidth = tileWidth;
  meshParams.tileHeight = tileWidth;
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << (22 - tileBits);
  if (dtStatusFailed(data->navMesh_->init(&meshParams)) ||
      dtStatusFailed(data->query_->init(data->navMesh_, kQueryNodes))) {
    error = "the navigation mesh could not be set up";
    return nullptr;
  }

  for (int z = 0; z < tilesZ; ++z)
    for (int x = 0; x < tilesX; ++x) {
      const auto& tris = buckets[std::size_t(z * tilesX + x)];
      if (tris.empty()) continue;
      if (!BakeTile(x, z, soup, tris, cfg, *data->tileCache_, hooks)) {
        error = "voxelising tile " + std::to_string(x) + ", " + std::to_string(z) + " failed";
        return nullptr;
      }
      // Needs the column's layers in the cache already, since it builds the Detour tiles from
      // them.
      data->tileCache_->buildNavMeshTilesAt(x, z, data->navMesh_);
    }
  return data;
}

}  // namespace engine
