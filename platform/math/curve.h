// Designer-drawn time → value curves (engine torque, recoil, easing) loaded from templates.
// Used by vehicle, battle and golf tuning, and by ui tweens.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Chosen per curve: every segment of a Linear curve is a straight line; a Smooth curve is a cubic
// Hermite spline through the keys' tangents.
enum class CurveKeyMode { Linear, Smooth };

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
  // Tangents worked out from the neighbouring keys at evaluation time (Catmull-Rom slope, flat at
  // the ends), so editing keys never leaves a stale tangent behind. inTangent/outTangent are ignored.
  bool autoTangents = false;
};

class AnimationCurve {
 public:
  // Kept sorted by time; AddKey preserves that, direct edits must too.
  std::vector<Keyframe> keys;
  CurveKeyMode mode = CurveKeyMode::Smooth;

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: slow start, slow finish.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Inserts in time order (after any key with the same time) and returns its index.
  int AddKey(const Keyframe& key);
  // A key with automatic tangents.
  int AddKey(float time, float value);
  // Number of keys.
  int length() const { return static_cast<int>(keys.size()); }

  // Clamps outside the key range; 0 for an empty curve.
  float Evaluate(float time) const;

 private:
  float OutSlope(std::size_t i) const;
  float InSlope(std::size_t i) const;
  float AutoSlope(std::size_t i) const;
};

}  // namespace engine
