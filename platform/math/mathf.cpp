/*
 * Wraps, steps and smooths floats and angles in degrees. The angle functions go the short way
 * round through DeltaAngle, which rests on Repeat, and they build on current, so a result may lie
 * outside 0 to 360. SmoothDamp keeps no state of its own: the caller's velocity carries the motion
 * from one call to the next.
 */
#include "platform/math/mathf.h"

namespace engine::Mathf {

float Repeat(float t, float length) {
  float r = Clamp(t - std::floor(t / length) * length, 0.0f, length);
  // A tiny negative t can round up to length itself: -1e-9 with length 360 gives 360, which has to
  // come back as 0.
  return r >= length ? 0.0f : r;
}

float PingPong(float t, float length) { return length - Abs(Repeat(t, length * 2.0f) - length); }

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350, Repeat gives 340, which becomes -20; exactly 180 stays positive.
  return delta > 180.0f ? delta - 360.0f : delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude, about 0.001 at 1000; the tiny floor lets two
  // zeros pass the strict comparison.
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

namespace detail {
SmoothDampStep MakeSmoothDampStep(float smoothTime, float deltaTime) {
  float st = Max(0.0001f, smoothTime);
  float omega = 2.0f / st;
  float x = omega * deltaTime;
  // The decay approximates exp(-x) with a polynomial: x = 1 gives 1 / 2.715, about 0.368.
  return {st, omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}
}  // namespace detail

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  auto step = detail::MakeSmoothDampStep(smoothTime, deltaTime);
  float originalTarget = target;
  float maxChange = maxSpeed * step.smoothTime;
  // Capping the distance caps the speed. The working target moves closer to current when the cap
  // applies, so the landing test below needs originalTarget.
  float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;

  float temp = (velocity + step.omega * change) * deltaTime;
  velocity = (velocity - step.omega * temp) * step.decay;
  float output = target + (change + temp) * step.decay;

  // Landed on or past the target: stop there. The velocity is then exactly zero; computing it as
  // (output - target) / deltaTime would give NaN for a zero time step.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine::Mathf
