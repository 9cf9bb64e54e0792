/*
 * Turns a networked tank's turret in the physics step, by one of two paths chosen from the
 * identity. The local player's machine and the server run the inherited traverse and publish its
 * yaw; other machines ease toward turretAng. Nothing moves until Get_ID_Script has supplied an
 * identity.
 */
#include "versus/versus_turret_control_cs.h"

#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "vehicle/camera_rotate_cs.h"
#include "vehicle/gun_camera_control_cs.h"
#include "versus/angle_follow.h"
#include "versus/versus_id_control_cs.h"

namespace versus {

void Versus_Turret_Control_CS::Reflect(engine::TypeBuilder<Versus_Turret_Control_CS>& t) {
  using C = Versus_Turret_Control_CS;
  t.field("rotationSpeed", &C::rotationSpeed)
      .field("acceleration_Time", &C::acceleration_Time)
      .field("bufferAngle", &C::bufferAngle)
      .field("mobileAimingSensibility", &C::mobileAimingSensibility)
      .field("markerName", &C::markerName)
      .field("gunCameraScript", &C::gunCameraScript)
      .field("cameraRotateScript", &C::cameraRotateScript)
      .field("isTracking", &C::isTracking)
      .field("targetPos", &C::targetPos)
      .field("localTargetPos", &C::localTargetPos)
      .field("adjustAng", &C::adjustAng)
      .field("aiFireFlag", &C::aiFireFlag)
      .field("currentAngles", &C::currentAngles)
      .field("targetTransform", &C::targetTransform)
      .field("targetOffset", &C::targetOffset)
      .field("speedRate", &C::speedRate)
      .field("layerMask", &C::layerMask)
      .field("targetAng", &C::targetAng)
      .field("spherecastRadius", &C::spherecastRadius)
      .field("isAI", &C::isAI)
      .field("isAiming", &C::isAiming)
      .field("lerpRate", &C::lerpRate)
      .field("previousAng", &C::previousAng)
      .message("Get_ID_Script", &C::Get_ID_Script)
      .message("Destroy", &C::Destroy);
}

void Versus_Turret_Control_CS::Get_ID_Script(Versus_ID_Control_CS* identity) {
  // Stored even when null, which stops FixedUpdate; the base class is only told of a real
  // identity.
  networkId_ = identity;
  if (identity) Turret_Control_CS::Get_ID_Script(identity);
}

void Versus_Turret_Control_CS::FixedUpdate() {
  Versus_ID_Control_CS* id = networkId_.get();
  if (!id) return;
  if (id->isLocalPlayer() || id->isServer()) {
    // When the traverse reports false, nothing is published in this step.
    if (!Rotation_Control()) return;
    const float yaw = currentAngles.y;
    // Testing the server first lets a host write the variable directly, with no command and no
    // threshold.
    if (id->isServer()) {
      id->NetworkturretAng(yaw);
    } else if (Moved_Past(previousAng, yaw, thresholdAng)) {
      id->CmdSync_Turret_Rotation(yaw);
      // Updated only on sending, so slow turns add up: at 1.5 degrees a step from 0, the first
      // step is held back and the second, at 3, is sent.
      previousAng = yaw;
    }
    return;
  }
  // With lerpRate at 7 and a 0.02 s step, the weight passed is 0.14.
  currentAngles.y = Ease_Angle(currentAngles.y, id->turretAng, engine::Time::fixedDeltaTime() * lerpRate);
  transform().SetLocalEulerAngles(currentAngles);
}

}  // namespace versus
