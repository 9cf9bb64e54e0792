/*
 * Compares X and Z the shortest way round, so 359.995 against 0 is 0.005 degrees apart and counts
 * as true; Y, the spin, is ignored.
 */
#include "vehicle/wheel_wobble.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace vehicle {

bool Wobbles(const engine::Vector3& angles, const engine::Vector3& initialAngles) {
  return std::fabs(engine::Mathf::DeltaAngle(angles.x, initialAngles.x)) > kWobbleDegrees ||
         std::fabs(engine::Mathf::DeltaAngle(angles.z, initialAngles.z)) > kWobbleDegrees;
}

}  // namespace vehicle
