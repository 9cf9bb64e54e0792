// Track scrolling and culling arithmetic: the wheel's turn since last frame and
// the view height at a distance.
#pragma once

namespace vehicle {

// previousAng − current, wrapped to −180 … 180 (a turn from 350° to 10° is −20).
float TrackDeltaAngle(float previousAng, float currentAng);

// Height of the view at this distance for a vertical field of view in degrees.
float VisibleHeight(float distance, float fieldOfView);

}  // namespace vehicle
