// Game time as every component reads it: scaled and unscaled frame time, the
// fixed physics step, the time scale and the frame count. Read once per frame
// step, so every component of a frame sees the same values.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  std::int64_t frameCount = 0;
  std::int64_t physicsStepCount = 0;
  bool inPhysicsStep = false;
  int targetFrameRate = 0;
};

class Time {
 public:
  // Inside a physics step these answer the fixed step's values.
  static float deltaTime() { return s_.inPhysicsStep ? s_.fixedDeltaTime : s_.deltaTime; }
  static float time() { return float(s_.inPhysicsStep ? s_.fixedTime : s_.time); }
  static double timeAsDouble() { return s_.inPhysicsStep ? s_.fixedTime : s_.time; }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static float unscaledTime() { return float(s_.unscaledTime); }
  static double unscaledTimeAsDouble() { return s_.unscaledTime; }
  static float fixedDeltaTime() { return s_.fixedDeltaTime; }
  static float fixedTime() { return float(s_.fixedTime); }
  static float timeScale() { return s_.timeScale; }
  static std::int64_t frameCount() { return s_.frameCount; }
  static std::int64_t physicsStepCount() { return s_.physicsStepCount; }
  static bool inPhysicsStep() { return s_.inPhysicsStep; }
  // Wall-clock seconds since the engine started (not deterministic; for reports only).
  static double realtimeSinceStartup();
  // The frame rate the game asks for; 0 = none. The app decides what it means (window cap or fixed step).
  static int targetFrameRate() { return s_.targetFrameRate; }
  static constexpr float kMaximumDeltaTime = 0.333f;

  static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
  static void SetFixedDeltaTime(float step) { s_.fixedDeltaTime = step > 0 ? step : s_.fixedDeltaTime; }
  static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }

 private:
  friend class Engine;
  static inline TimeState s_{};
};

}  // namespace engine
