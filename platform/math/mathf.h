// Scalar helpers in degrees and the engine's conventions (clamped lerp, no-overshoot moves).
// Used by every gameplay component and by the rest of platform/math.
#pragma once

#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// Smallest positive float, as game code uses it for "is anything there at all" checks.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
// Below this length a vector has no usable direction.
inline constexpr float NormalizeEpsilon = 1e-5f;

inline float Abs(float v) { return std::fabs(v); }
inline constexpr float Min(float a, float b) { return a < b ? a : b; }
inline constexpr float Max(float a, float b) { return a > b ? a : b; }
inline float Sqrt(float v) { return std::sqrt(v); }
inline float Sin(float rad) { return std::sin(rad); }
inline float Cos(float rad) { return std::cos(rad); }
inline float Tan(float rad) { return std::tan(rad); }
inline float Asin(float v) { return std::asin(v); }
inline float Acos(float v) { return std::acos(v); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

inline constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
inline constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

// Wraps t into 0 … length (length itself maps back to 0).
float Repeat(float t, float length);
// Bounces t back and forth between 0 and length.
float PingPong(float t, float length);
// Shortest signed difference from current to target, in −180 … 180.
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
bool Approximately(float a, float b);

// Critically damped spring towards target (Game Programming Gems 4, 1.10); velocity is carried
// between calls by the caller. Never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);

namespace detail {
// Shared by the scalar and vector SmoothDamp: omega for the smooth time and the decay over deltaTime.
struct SmoothDampStep {
  float smoothTime;
  float omega;
  float decay;
};
SmoothDampStep MakeSmoothDampStep(float smoothTime, float deltaTime);
}  // namespace detail

}  // namespace engine::Mathf
