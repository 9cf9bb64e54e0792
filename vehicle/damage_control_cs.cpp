/*
 * Applies hits and recoveries to a tank's durability and takes it, once, to destruction. Each
 * change is stored first, then reported and shown in the text and smoke. Used-up durability, a
 * fall, a roll-over and the player's self-destruct all meet in Start_Destroying, whose "Destroy"
 * broadcast comes back to this class's own Destroy to show the wreck and remove the component.
 */
#include "vehicle/damage_control_cs.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/image.h"
#include "vehicle/damage_display_cs.h"
#include "vehicle/durability.h"

namespace vehicle {

void Damage_Control_CS::Reflect(engine::TypeBuilder<Damage_Control_CS>& t) {
  t.field("durability", &Damage_Control_CS::durability)
      .field("aiUpperOffset", &Damage_Control_CS::aiUpperOffset)
      .field("destroyedPrefab", &Damage_Control_CS::destroyedPrefab)
      .field("textPrefab", &Damage_Control_CS::textPrefab)
      .field("canvasName", &Damage_Control_CS::canvasName)
      .field("warningName", &Damage_Control_CS::warningName)
      .field("warningDuration", &Damage_Control_CS::warningDuration)
      .field("warningAlpha", &Damage_Control_CS::warningAlpha)
      .field("dyingPrefab", &Damage_Control_CS::dyingPrefab)
      .field("dyingRate", &Damage_Control_CS::dyingRate)
      .field("bodyTransform", &Damage_Control_CS::bodyTransform)
      .field("killHight", &Damage_Control_CS::killHight)
      .field("initialDurability", &Damage_Control_CS::initialDurability)
      .field("dyingObject", &Damage_Control_CS::dyingObject)
      .field("isInvincible", &Damage_Control_CS::isInvincible)
      .field("warningCount", &Damage_Control_CS::warningCount)
      .message("Get_ID_Script", &Damage_Control_CS::Get_ID_Script)
      .message("Pause", &Damage_Control_CS::Pause)
      .message("Destroy", &Damage_Control_CS::Destroy);
}

void Damage_Control_CS::Start() {
  // The durability at this moment becomes the full value that later damage, recovery and smoke are
  // measured against.
  initialDurability = durability;
  Report_Durability();
  StartRoutine(Invincible_Timer(5));
}

void Damage_Control_CS::Update() {
  if (destroying()) return;
  // The order of the tests means the button is read only for the player's tank.
  const bool selfDestruct = idScript && idScript->Is_Player() && engine::CurrentInput().GetButtonDown("Destruct");
  if (Fallen_Or_Rolled() || selfDestruct) Start_Destroying();
}

bool Damage_Control_CS::Get_Damage(float damageValue) {
  // A second shell in the same step must not destroy the tank twice.
  if (isInvincible || destroying()) return false;
  const DamageOutcome outcome = ApplyDamage(durability, damageValue, initialDurability);
  durability = outcome.durability;
  Report_Durability();
  // A fatal hit skips the text, warning and smoke below, because Show_Wreck takes them away.
  if (outcome.destroyed) {
    Start_Destroying();
    return true;
  }
  if (displayScript) displayScript->Get_Damage(durability, initialDurability);
  if (idScript && idScript->Is_Player() && warningImage) StartRoutine(Hit_Warning());
  Start_Dying_If_Hit();
  return false;
}

void Damage_Control_CS::Get_Recovery(float recoveryValue) {
  // A tank already being destroyed cannot recover, or its reported durability would rise from 0
  // again.
  if (destroying()) return;
  durability = ApplyRecovery(durability, recoveryValue, initialDurability);
  Report_Durability();
  if (displayScript) displayScript->Get_Damage(durability, initialDurability);
  Stop_Dying_If_Recovered();
}

void Damage_Control_CS::Start_Destroying() {
  if (destroying()) return;
  // Set before the broadcast, so a hit or a second call made while the handlers run is turned away
  // by destroying().
  destroying_ = true;
  // Fallen, rolled over or blown up by its driver, a destroyed tank has no durability left,
  // and its slot's row in the tank list says so.
  durability = 0;
  Report_Durability();
  gameObject().BroadcastMessage("Destroy");
}

void Damage_Control_CS::Destroy() {
  Show_Wreck();
  // Removes this component and not the tank's object, so the hull can carry the wreck effect.
  engine::Destroy(this);
}

}  // namespace vehicle
