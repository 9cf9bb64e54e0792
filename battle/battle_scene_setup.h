// The scene preparation both battle controllers (single-player and networked)
// do at set-up: the screen height cap and the tank layers' collision matrix.
#pragma once

namespace battle {

// Caps the screen height to maxResolution pixels, scaling the width alike.
void Cap_Resolution(int maxResolution);
// Road wheels and hulls collide with layers 0 to 11 except each other and the
// wheels themselves; auxiliary colliders collide with nothing.
void Setup_Layer_Collisions();

}  // namespace battle
