#include "platform/math/random.h"

#include "platform/math/mathf.h"

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// The stream of PCG32's published demo (sequence 54), so our output can be checked against it.
constexpr uint64_t kStream = 54;
}  // namespace

void Random::InitState(uint64_t seed) {
  state_ = 0;
  increment_ = (kStream << 1u) | 1u;
  NextUInt();
  state_ += seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Reject the short tail so every value is equally likely.
  uint32_t threshold = (0u - span) % span;
  uint32_t r = NextUInt();
  while (r < threshold) r = NextUInt();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float Random::value() {
  // 24 bits fill a float's mantissa exactly, and dividing by 2^24 − 1 makes 1 reachable.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  float t = value();
  // This form hits both ends exactly at t = 0 and t = 1.
  return minInclusive * (1.0f - t) + maxInclusive * t;
}

float Random::Signed() { return Range(-1.0f, 1.0f); }

// Rejection sampling keeps these uniform and uses only exact IEEE operations, so they repeat
// bit for bit across platforms.
Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p{Signed(), Signed()};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p{Signed(), Signed(), Signed()};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    float sqr = p.sqrMagnitude();
    if (sqr > 1e-6f) return p / Mathf::Sqrt(sqr);
  }
}

Quaternion Random::rotation() {
  for (;;) {
    Quaternion q{Signed(), Signed(), Signed(), Signed()};
    float sqr = Quaternion::Dot(q, q);
    if (sqr > 1e-6f && sqr <= 1.0f) return q.normalized();
  }
}

Random& GlobalRandom() {
  static Random generator(0);
  return generator;
}

}  // namespace engine
