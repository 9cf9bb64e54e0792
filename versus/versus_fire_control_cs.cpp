/*
 * Decides when the networked tank fires and starts its reload. Update takes either the AI path or
 * the player's button, both lead to Start_Fire, and that passes the shell request to the muzzle
 * part held in fireScript. A player's tank needs idScript set before it can fire.
 */
#include "versus/versus_fire_control_cs.h"

#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "vehicle/barrel_control_cs.h"
#include "vehicle/turret_control_cs.h"
#include "versus/serving.h"
#include "versus/versus_fire_spawn_cs.h"
#include "versus/versus_id_control_cs.h"

namespace versus {

void Versus_Fire_Control_CS::Reflect(engine::TypeBuilder<Versus_Fire_Control_CS>& t) {
  using C = Versus_Fire_Control_CS;
  t.field("reloadTime", &C::reloadTime)
      .field("recoilForce", &C::recoilForce)
      .field("loadingImageName", &C::loadingImageName)
      .field("timerImageName", &C::timerImageName)
      .field("isReady", &C::isReady)
      .field("barrelScript", &C::barrelScript)
      .field("fireScript", &C::fireScript)
      .field("checkCount", &C::checkCount)
      .field("isAI", &C::isAI)
      .field("layerMask", &C::layerMask)
      .message("Get_ID_Script", &C::Get_ID_Script)
      .message("Destroy", &C::Destroy);
}

void Versus_Fire_Control_CS::Get_ID_Script(Versus_ID_Control_CS* identity) {
  if (!identity) return;
  identity->fireControlScript = this;
  Fire_Control_CS::Get_ID_Script(identity);
  // The slot's settings, as the spawner wrote them into the identity.
  reloadTime = identity->reloadTime;
  // Both settings are written after the base call, so the slot's values are the ones that stay.
  recoilForce = identity->recoilForce;
}

void Versus_Fire_Control_CS::Update() {
  if (isAI) {
    if (Serving()) AI_Input();
    return;
  }
  // The networked tank fires when the aim button is let go; holding it looks through the sight.
  if (idScript && idScript->Is_Player() && isReady && engine::CurrentInput().GetButtonUp("Aim_Press")) Start_Fire();
}

void Versus_Fire_Control_CS::Start_Fire() {
  // Cleared at once, so another button release fires nothing until isReady is set again.
  isReady = false;
  // If fireScript is null or of another type the cast gives null: no shell is requested, but the
  // reload still runs.
  if (auto* spawn = dynamic_cast<Versus_Fire_Spawn_CS*>(fireScript.get())) spawn->Start_Fire();
  StartRoutine(Reload());
}

}  // namespace versus
