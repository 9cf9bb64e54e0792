/*
 * Builds keyframe curves and samples them at a given time. The factories and both AddKey overloads
 * end in one sorted insert, and Evaluate needs that order for its binary search. Slopes are looked
 * up during evaluation, from the key itself or from its neighbours, and only Smooth curves use
 * them.
 */
#include "platform/math/curve.h"

#include <algorithm>

namespace engine {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  c.mode = CurveKeyMode::Linear;
  c.AddKey({t0, v0});
  c.AddKey({t1, v1});
  return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  // The braced pair selects the Keyframe overload, so tangents stay 0 and automatic slopes stay
  // off; AddKey(t0, v0) would turn them on.
  c.AddKey({t0, v0});
  c.AddKey({t1, v1});
  return c;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) { return Linear(t0, value, t1, value); }

int AnimationCurve::AddKey(const Keyframe& key) {
  auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  return static_cast<int>(keys.insert(at, key) - keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
  Keyframe key{time, value};
  key.autoTangents = true;
  return AddKey(key);
}

float AnimationCurve::AutoSlope(std::size_t i) const {
  if (i == 0 || i + 1 >= keys.size()) return 0.0f;
  float dt = keys[i + 1].time - keys[i - 1].time;
  // Neighbours at (0, 0) and (2, 6) give 6 / 2 = 3; neighbours sharing one time give 0 instead of
  // dividing by zero.
  return dt > 0.0f ? (keys[i + 1].value - keys[i - 1].value) / dt : 0.0f;
}

float AnimationCurve::OutSlope(std::size_t i) const { return keys[i].autoTangents ? AutoSlope(i) : keys[i].outTangent; }

float AnimationCurve::InSlope(std::size_t i) const { return keys[i].autoTangents ? AutoSlope(i) : keys[i].inTangent; }

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;

  // First key after time; the segment starts one before it and has a positive span.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  std::size_t i1 = static_cast<size_t>(next - keys.begin());
  // Where several keys share a time, this is the last of them, so the curve jumps there.
  std::size_t i0 = i1 - 1;
  const Keyframe& k0 = keys[i0];
  const Keyframe& k1 = keys[i1];
  float dt = k1.time - k0.time;
  float s = (time - k0.time) / dt;
  if (mode == CurveKeyMode::Linear) return k0.value + (k1.value - k0.value) * s;

  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Slopes are per unit of time but s runs from 0 to 1, hence the factor dt. With zero slopes,
  // going from 0 to 10 at s = 0.25 gives 10 * 0.15625 = 1.5625.
  return h00 * k0.value + h10 * dt * OutSlope(i0) + h01 * k1.value + h11 * dt * InSlope(i1);
}

}  // namespace engine
