/*
 * Stateless angle arithmetic for aiming a gun: a caller feeds the returned rate or angle back in
 * on its next step. The turret and cannon steps slow down in proportion as the remaining error
 * shrinks below one step's travel plus bufferAngle.
 */
#include "vehicle/aim_rotation.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace vehicle {

namespace M = engine::Mathf;

float SignedBearing(const engine::Vector3& p) {
  const float a = engine::Vector3::Angle(engine::Vector3::forward(), engine::Vector3(p.x, 0, p.z));
  // Angle gives no side, so the sign of x supplies it.
  return p.x < 0 ? -a : a;
}

std::optional<TurretStep> StepTurret(float targetAng, float speedRate, float rotationSpeed, float bufferAngle,
                                     float accelerationTime, float step) {
  if (M::Abs(targetAng) <= 0.01f) return std::nullopt;
  const float wanted = M::Lerp(0, 1, M::Abs(targetAng) / (rotationSpeed * step + bufferAngle)) * M::Sign(targetAng);
  // The rate changes by at most step / accelerationTime: 0.02 s against 0.5 s allows 0.04 per
  // step, so standstill to full rate takes 25 steps.
  speedRate = M::MoveTowardsAngle(speedRate, wanted, step / accelerationTime);
  return TurretStep{speedRate, speedRate * rotationSpeed * step};
}

std::optional<float> StepCannon(float currentX, float e, float rotationSpeed, float bufferAngle, float maxElev,
                                float maxDep, float step) {
  if (M::Abs(e) < 0.01f) return std::nullopt;
  // Subtracted because raising the gun lowers its X angle. There is no acceleration ramp here,
  // unlike the turret.
  currentX -= M::Lerp(0, 1, M::Abs(e) / (rotationSpeed * step + bufferAngle)) * M::Sign(e) * rotationSpeed * step;
  return M::Clamp(currentX, -maxElev, maxDep);
}

float LineOfSightElevation(const engine::Vector3& cannonLocal, const engine::Vector3& targetLocal) {
  const float distance = engine::Vector3::Distance(cannonLocal, targetLocal);
  // An aim point on the cannon itself has no direction; keep the gun level.
  if (distance <= 0) return 0;
  // Rounding can push the ratio just past 1, where asin would return NaN.
  return std::asin(M::Clamp((targetLocal.y - cannonLocal.y) / distance, -1, 1)) * 57.29578f;
}

float BallisticElevation(float x, float y, float g, float v) {
  const float a = x * x * g / (v * v * 2);
  // Without drop (no gravity, or a point straight above) the sight line is the solution.
  if (a == 0) return std::atan2(y, x) * 57.29578f;
  // With t as the tangent of the elevation, the path gives t² + (x/a)t + (a − y)/a = 0, and d is
  // its discriminant. For x 100, y 0, g −10, v 100: a = −5, d = 99, t = 10 − 9.95 = 0.05, about
  // 2.9°. As a is negative, subtracting the root picks the low arc.
  const float d = (x / a) * (x / a) * 0.25f - (a - y) / a;
  if (d < 0) return 45;
  return std::atan(-0.5f * (x / a) - std::sqrt(d)) * 57.29578f;
}

float PitchCorrection(const engine::Vector3& f) {
  const float flat = std::sqrt(f.x * f.x + f.z * f.z);
  return std::atan2(f.y, flat) * -57.29578f;
}

std::optional<std::size_t> PickLockTarget(std::span<const std::optional<float>> bearings, float base, bool toLeft) {
  std::optional<std::size_t> nearSide, farSide;
  float nearest = 180, farthest = 0;
  for (std::size_t i = 0; i < bearings.size(); ++i) {
    if (!bearings[i]) continue;
    const float a = *bearings[i];
    const float d = M::Abs(M::DeltaAngle(base, a));
    // A candidate exactly at base counts as wanted at distance 0 and wins, so the current target
    // has to come in as nullopt to be passed over.
    const bool wanted = toLeft ? a <= base : a >= base;
    if (wanted && d < nearest) {
      nearest = d;
      nearSide = i;
    } else if (!wanted && d > farthest) {
      farthest = d;
      farSide = i;
    }
  }
  return nearSide ? nearSide : farSide;
}

}  // namespace vehicle
