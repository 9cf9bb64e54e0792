// Seedable, portable random numbers (PCG32): the same seed gives the same sequence on every
// platform, which --seed runs rely on. Used by gameplay code, mostly through engine::Rand.
#pragma once

#include <cstdint>

#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0) { InitState(seed); }
  void InitState(uint64_t seed);

  // min … max−1; min when max <= min.
  int Range(int minInclusive, int maxExclusive);
  // min … max, both ends reachable.
  float Range(float minInclusive, float maxInclusive);
  // 0 … 1, both ends reachable.
  float value();
  Vector2 insideUnitCircle();
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  // Uniformly distributed orientation.
  Quaternion rotation();

  uint32_t NextUInt();

 private:
  // Uniform in −1 … 1.
  float Signed();

  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

// The one engine-wide generator (seed 0 until InitState). Not thread-safe: gameplay runs on the
// main thread.
Random& GlobalRandom();

namespace Rand {
inline void InitState(uint64_t seed) { GlobalRandom().InitState(seed); }
inline int Range(int minInclusive, int maxExclusive) { return GlobalRandom().Range(minInclusive, maxExclusive); }
inline float Range(float minInclusive, float maxInclusive) { return GlobalRandom().Range(minInclusive, maxInclusive); }
inline float value() { return GlobalRandom().value(); }
inline Vector2 insideUnitCircle() { return GlobalRandom().insideUnitCircle(); }
inline Vector3 insideUnitSphere() { return GlobalRandom().insideUnitSphere(); }
inline Vector3 onUnitSphere() { return GlobalRandom().onUnitSphere(); }
inline Quaternion rotation() { return GlobalRandom().rotation(); }
}  // namespace Rand

}  // namespace engine
