/*
 * Measures angle differences the shortest way round, so 350 to 10 is 20 degrees and not 340.
 */
#include "versus/angle_follow.h"

#include "platform/math/mathf.h"

namespace versus {

namespace M = engine::Mathf;

// The result is not wrapped: 350 eased toward 10 by 0.5 gives 360.
float Ease_Angle(float a, float b, float t) { return a + M::DeltaAngle(a, b) * M::Clamp01(t); }

bool Moved_Past(float previous, float angle, float threshold) {
  return M::Abs(M::DeltaAngle(previous, angle)) > threshold;
}

}  // namespace versus
