/*
 * Turns the gun a limited step per physics tick toward the elevation its turret asks for. Awake
 * finds the turret above it and reads the starting pitch; after that currentAngles.x is the
 * working pitch, written to the transform and not read back. The "Destroy" message lowers the gun
 * and ends the part.
 */
#include "vehicle/cannon_control_cs.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "vehicle/aim_rotation.h"
#include "vehicle/turret_control_cs.h"

namespace vehicle {

void Cannon_Control_CS::Reflect(engine::TypeBuilder<Cannon_Control_CS>& t) {
  t.field("rotationSpeed", &Cannon_Control_CS::rotationSpeed)
      .field("bufferAngle", &Cannon_Control_CS::bufferAngle)
      .field("maxElev", &Cannon_Control_CS::maxElev)
      .field("maxDep", &Cannon_Control_CS::maxDep)
      .field("turretScript", &Cannon_Control_CS::turretScript)
      .field("currentAngles", &Cannon_Control_CS::currentAngles)
      .field("isAI", &Cannon_Control_CS::isAI)
      .message("Get_ID_Script", &Cannon_Control_CS::Get_ID_Script)
      .message("Destroy", &Cannon_Control_CS::Destroy);
}

void Cannon_Control_CS::Awake() {
  Take_Turret(GetComponentInParent<Turret_Control_CS>(), "Cannon_Base cannot find Turret_Control_CS.");
}

void Cannon_Control_CS::Take_Turret(Turret_Control_CS* turret, const char* missing) {
  turretScript = turret;
  if (!turretScript) {
    engine::Log::Error(missing);
    SetEnabled(false);  // removal waits for the frame's end; no frame calls until then
    engine::Destroy(this);
    return;
  }
  // Only X is taken from the transform; Y and Z keep the field's values and are written along with
  // it.
  currentAngles.x = transform().localEulerAngles().x;
}

void Cannon_Control_CS::FixedUpdate() { Rotation_Control(); }

bool Cannon_Control_CS::Rotation_Control() {
  if (!turretScript) return false;
  // A positive X angle points down, so e is the elevation still to go.
  const float signedX = engine::Mathf::DeltaAngle(0, currentAngles.x);
  // DeltaAngle folds a stored 350 to -10, ten degrees up. If the line of sight needs 15 and there
  // is no adjustment, e is -10 + 15 = 5 still to climb; without tracking e stays -10, which brings
  // the gun back to level.
  float e = signedX;
  if (turretScript->isTracking)
    e += LineOfSightElevation(transform().localPosition(), turretScript->localTargetPos) + turretScript->adjustAng.y;
  const auto next = StepCannon(currentAngles.x, e, rotationSpeed, bufferAngle, maxElev, maxDep,
                               engine::Time::fixedDeltaTime());
  if (!next) return false;
  currentAngles.x = *next;
  transform().SetLocalEulerAngles(currentAngles);
  return true;
}

void Cannon_Control_CS::Destroy() {
  currentAngles.x = maxDep;
  transform().SetLocalEulerAngles(currentAngles);
  engine::Destroy(this);
}

}  // namespace vehicle
