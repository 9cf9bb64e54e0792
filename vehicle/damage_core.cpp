/*
 * Supplies the steps that damage parts share. It is a plain base class and not a component, so the
 * derived part calls the steps and starts the routines. Take_Identity comes first, as it fills in
 * the hull, the floating text and the player's warning image that the later steps use.
 */
#include "vehicle/damage_core.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/ui/image.h"
#include "vehicle/damage_display_cs.h"
#include "vehicle/durability.h"
#include "vehicle/effect_sound.h"

namespace vehicle {

void Damage_Core::Take_Identity(Tank_Identity* identity) {
  idScript = identity;
  if (const Tank_Battle* battle = identity->Battle()) killHight = battle->Kill_Height();
  if (const Tank_Record* record = identity->Record()) bodyTransform = record->bodyTransform;
  // Create_Text copies bodyTransform and asks idScript about the player, so both must be set by
  // now.
  Create_Text();
  if (identity->Is_Player()) Find_Warning();
}

void Damage_Core::Create_Text() {
  // Infinite durability gets no text, as it has no number to run down.
  if (!textPrefab || canvasName.empty() || std::isinf(durability)) return;
  engine::GameObject* text = engine::Instantiate(textPrefab, {}, engine::Quaternion::identity());
  if (!text) return;
  displayScript = text->GetComponent<Damage_Display_CS>();
  if (displayScript) {
    displayScript->targetTransform = bodyTransform;
    displayScript->isPlayer = idScript && idScript->Is_Player();
  }
  engine::GameObject* canvas = engine::GameObject::Find(canvasName);
  if (!canvas) {
    engine::Log::Warning("Canvas for Damage Text cannot be found.");
    return;
  }
  // The scale is set after the parent, so it ends at one relative to the canvas whatever the
  // change of parent did to it.
  text->transform().SetParent(&canvas->transform());
  text->transform().SetLocalScale(engine::Vector3::one());
}

void Damage_Core::Find_Warning() {
  if (!warningName.empty())
    if (engine::GameObject* found = engine::GameObject::Find(warningName)) warningImage = found->GetComponent<engine::Image>();
  if (warningImage) warningImage->SetEnabled(false);
  else engine::Log::Warning(warningName + "Image for Warning cannot be found in the scene.");
}

bool Damage_Core::Fallen_Or_Rolled() const {
  // Without a hull the answer is false. At the default kill height of -10, a hull at -10 has not
  // yet fallen and one at -10.5 has.
  const engine::Transform* hull = bodyTransform.get();
  return hull && (hull->position().y < killHight || IsRolledOver(hull->localRotation()));
}

void Damage_Core::Report_Durability() {
  if (spawnerScript) spawnerScript->Report_Durability(durability);
}

void Damage_Core::Start_Dying_If_Hit() {
  if (!dyingObject && dyingPrefab && IsBadlyHit(durability, initialDurability, dyingRate) && bodyTransform)
    dyingObject = engine::Instantiate(dyingPrefab, bodyTransform->position(), engine::Quaternion::identity(), bodyTransform.get());
}

void Damage_Core::Stop_Dying_If_Recovered() {
  // With 300 at the start and a rate of 0.3 the limit is 90: recovering to 120 ends the smoke,
  // recovering to 80 keeps it.
  if (dyingObject && durability > initialDurability * dyingRate) {
    engine::Destroy(dyingObject.get());
    // Cleared at once, so a later bad hit can start new smoke.
    dyingObject = nullptr;
  }
}

void Damage_Core::Show_Wreck() {
  if (bodyTransform) Play_Effect_Sound(kExplosionSound, bodyTransform->position());
  if (destroyedPrefab && bodyTransform)
    engine::Instantiate(destroyedPrefab, bodyTransform->position(), engine::Quaternion::identity(), bodyTransform.get());
  if (displayScript) engine::Destroy(&displayScript->gameObject());
  // The image was found in the scene and is only hidden, while the text was made for this tank and
  // is destroyed.
  if (warningImage) warningImage->SetEnabled(false);
  if (dyingObject) engine::Destroy(dyingObject.get());
}

engine::Routine Damage_Core::Invincible_Timer(float seconds) {
  isInvincible = true;
  co_await engine::WaitForSeconds{seconds};
  isInvincible = false;
}

engine::Routine Damage_Core::Hit_Warning() {
  // The caller has to test warningImage first, as Get_Damage does; the loop tests it again after
  // each wait.
  warningImage->SetEnabled(true);
  // Each run takes a number. If a second hit raises warningCount to 2 while run 1 waits, run 1
  // sees 1 < 2 and stops, leaving the image to run 2.
  const int run = ++warningCount;
  engine::Color color = warningImage->color;
  float count = 0;
  while (count < warningDuration) {
    if (run < warningCount || !warningImage) co_return;
    // Fades from warningAlpha to clear: 0.2 over 1 second gives 0.1 at half a second. A duration
    // of 0 skips the loop, so nothing is divided by zero.
    color.a = engine::Mathf::Lerp(warningAlpha, 0, count / warningDuration);
    warningImage->color = color;
    count += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  warningCount = 0;
  if (warningImage) warningImage->SetEnabled(false);
}

}  // namespace vehicle
