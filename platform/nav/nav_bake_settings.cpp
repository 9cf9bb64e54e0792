/*
 * Checks bake settings one field at a time and returns a message for the first that fails, so a
 * later problem shows only once the earlier ones are corrected.
 */
#include "platform/nav/nav_bake_settings.h"

#include <cmath>

namespace engine {

namespace {
// Infinity would pass the comparison alone, so finiteness is tested too.
bool Positive(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

std::optional<std::string> NavBakeSettings::Problem() const {
  // NaN compares false with everything, so the range test alone would let it through.
  if (!std::isfinite(agentRadius) || agentRadius < 0) return "agentRadius must be 0 or more";
  if (!Positive(agentHeight)) return "agentHeight must be more than 0";
  if (!std::isfinite(maxClimb) || maxClimb < 0) return "maxClimb must be 0 or more";
  if (!std::isfinite(maxSlope) || maxSlope < 0 || maxSlope > 90) return "maxSlope must be within 0 ... 90 degrees";
  if (!Positive(cellSize)) return "cellSize must be more than 0";
  if (!Positive(cellHeight)) return "cellHeight must be more than 0";
  if (tileSize < 16 || tileSize > 255) return "tileSize must be within 16 ... 255 voxels";
  if (maxObstacles < 1 || maxObstacles > 4096) return "maxObstacles must be within 1 ... 4096";
  return std::nullopt;
}

}  // namespace engine
