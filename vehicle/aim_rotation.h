// Turret traverse, cannon elevation and target picking, shared by the
// single-player and networked tanks. Angles in degrees, engine convention.
#pragma once

#include <optional>
#include <span>

#include "platform/math/vector3.h"

namespace vehicle {

// Yaw of a point seen from a frame: 0 … 180 from its forward axis, negative to the left.
float SignedBearing(const engine::Vector3& localPoint);

struct TurretStep {
  float speedRate;  // fraction of the top traverse speed
  float deltaYaw;   // degrees to add to the turret's local yaw
};
// One physics step toward targetAng (signed yaw still to go). Nothing happens
// within 0.01°, so the rate is kept for the next larger error.
std::optional<TurretStep> StepTurret(float targetAng, float speedRate, float rotationSpeed, float bufferAngle,
                                     float accelerationTime, float step);

// One physics step of the cannon's local X angle (positive points down) toward
// an elevation still to go e (positive raises), within −maxElev … maxDep.
std::optional<float> StepCannon(float currentX, float e, float rotationSpeed, float bufferAngle, float maxElev,
                                float maxDep, float step);

// Elevation (degrees up) of the straight line from the cannon to the aim point.
float LineOfSightElevation(const engine::Vector3& cannonLocal, const engine::Vector3& targetLocal);

// Low-arc elevation (degrees up, against the horizon) that lands a shell of
// speed v at horizontal distance x and height y under gravity g (negative); 45
// when out of reach.
float BallisticElevation(float x, float y, float g, float v);

// How far the turret's forward axis is pitched, as the correction to subtract.
float PitchCorrection(const engine::Vector3& turretForward);

// Lock-button pick among candidate bearings (nullopt = not eligible) around the
// current base bearing. Returns the chosen index, wrapping to the farthest on the
// other side, or nullopt.
std::optional<std::size_t> PickLockTarget(std::span<const std::optional<float>> bearings, float base, bool toLeft);

}  // namespace vehicle
