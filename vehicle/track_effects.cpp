/*
 * Stateless angle and view-size arithmetic for the tracks.
 */
#include "vehicle/track_effects.h"

#include "platform/math/mathf.h"

namespace vehicle {

float TrackDeltaAngle(float previousAng, float currentAng) { return engine::Mathf::DeltaAngle(currentAng, previousAng); }

float VisibleHeight(float distance, float fieldOfView) {
  // Half the angle spans half the height: distance 10 at 90° gives 20.
  return 2 * distance * engine::Mathf::Tan(fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
}

}  // namespace vehicle
