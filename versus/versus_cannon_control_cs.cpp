/*
 * Turns the gun on the machines that aim it and eases it toward the synchronised pitch on the
 * rest. Awake looks for the turret, Get_ID_Script supplies the identity, and FixedUpdate does
 * nothing until it has both.
 */
#include "versus/versus_cannon_control_cs.h"

#include "platform/core/time.h"
#include "versus/angle_follow.h"
#include "versus/versus_id_control_cs.h"
#include "versus/versus_turret_control_cs.h"

namespace versus {

void Versus_Cannon_Control_CS::Reflect(engine::TypeBuilder<Versus_Cannon_Control_CS>& t) {
  using C = Versus_Cannon_Control_CS;
  t.field("rotationSpeed", &C::rotationSpeed)
      .field("bufferAngle", &C::bufferAngle)
      .field("maxElev", &C::maxElev)
      .field("maxDep", &C::maxDep)
      .field("turretScript", &C::turretScript)
      .field("currentAngles", &C::currentAngles)
      .field("isAI", &C::isAI)
      .field("lerpRate", &C::lerpRate)
      .field("previousAng", &C::previousAng)
      .message("Get_ID_Script", &C::Get_ID_Script)
      .message("Destroy", &C::Destroy);
}

void Versus_Cannon_Control_CS::Awake() {
  Take_Turret(GetComponentInParent<Versus_Turret_Control_CS>(), "Cannon_Base cannot find Versus_Turret_Control_CS.");
}

void Versus_Cannon_Control_CS::Get_ID_Script(Versus_ID_Control_CS* identity) {
  // Stored before the null test, so a null identity also stops FixedUpdate.
  networkId_ = identity;
  if (identity) Cannon_Control_CS::Get_ID_Script(identity);
}

void Versus_Cannon_Control_CS::FixedUpdate() {
  Versus_ID_Control_CS* id = networkId_.get();
  if (!id || !turretScript) return;
  if (id->isLocalPlayer() || id->isServer()) {
    if (!Rotation_Control()) return;
    const float pitch = currentAngles.x;
    // A host is both owner and server: it writes the pitch directly here and sends no command.
    if (id->isServer()) {
      id->NetworkcannonAng(pitch);
    } else if (Moved_Past(previousAng, pitch, thresholdAng)) {
      id->CmdSync_Cannon_Rotation(pitch);
      // This is the last pitch sent, not the last step's, so slow turning adds up until it passes
      // thresholdAng.
      previousAng = pitch;
    }
    return;
  }
  // With the defaults, a 0.03 s step times lerpRate 7 gives a factor of 0.21 per step.
  currentAngles.x = Ease_Angle(currentAngles.x, id->cannonAng, engine::Time::fixedDeltaTime() * lerpRate);
  transform().SetLocalEulerAngles(currentAngles);
}

}  // namespace versus
