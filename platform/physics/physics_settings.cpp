/*
 * Changes the table of layer pairs that ignore each other and restores default settings; each
 * table change raises a version that makes the next step refresh Bullet's proxies.
 */
#include "platform/physics/physics.h"

namespace engine {

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
  const unsigned a = 1u << layer1, b = 1u << layer2;
  if (ignore) {
    // Both rows are written to keep the table symmetric: for layers 3 and 5, row 3 gets bit 5 and
    // row 5 gets bit 3.
    ignoreMatrix_[layer1] |= b;
    ignoreMatrix_[layer2] |= a;
  } else {
    ignoreMatrix_[layer1] &= ~b;
    ignoreMatrix_[layer2] &= ~a;
  }
  ++matrixVersion_;
}

void Physics::ResetToDefaults() {
  gravity_ = {0, -9.81f, 0};
  for (unsigned& row : ignoreMatrix_) row = 0;
  ++matrixVersion_;
  defaultSolverIterations = 6;
  sleepThreshold = 0.005f;
  queriesHitTriggers = true;
}

}  // namespace engine
