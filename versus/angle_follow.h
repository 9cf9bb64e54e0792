// How the networked turret and cannon publish and follow a synchronised angle:
// the easing that followers apply each physics step, and the owner's test for
// whether an angle has moved far enough from the last one sent.
#pragma once

namespace versus {

// a eased toward b along the shortest way by factor t (clamped to 0 … 1).
float Ease_Angle(float a, float b, float t);

// The angle has moved more than `threshold` degrees (the shortest way) from `previous`.
bool Moved_Past(float previous, float angle, float threshold);

}  // namespace versus
