#include "vehicle/damage_control_cs.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/math/mathf.h"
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

void Damage_Control_CS::Get_ID_Script(Tank_Identity* identity) {
  idScript = identity;
  if (const Tank_Battle* battle = identity->Battle()) killHight = battle->Kill_Height();
  if (const Tank_Record* record = identity->Record()) bodyTransform = record->bodyTransform;
  Create_Text();
  if (identity->Is_Player()) Find_Warning();
}

void Damage_Control_CS::Create_Text() {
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
  text->transform().SetParent(&canvas->transform());
  text->transform().SetLocalScale(engine::Vector3::one());
}

void Damage_Control_CS::Find_Warning() {
  if (!warningName.empty())
    if (engine::GameObject* found = engine::GameObject::Find(warningName)) warningImage = found->GetComponent<engine::Image>();
  if (warningImage) warningImage->SetEnabled(false);
  else engine::Log::Warning(warningName + "Image for Warning cannot be found in the scene.");
}

void Damage_Control_CS::Start() {
  initialDurability = durability;
  Report_Durability();
  StartRoutine(Invincible_Timer(5));
}

engine::Routine Damage_Control_CS::Invincible_Timer(float seconds) {
  isInvincible = true;
  co_await engine::WaitForSeconds{seconds};
  isInvincible = false;
}

void Damage_Control_CS::Update() {
  if (destroying()) return;
  engine::Transform* hull = bodyTransform.get();
  const bool fallen = hull && hull->position().y < killHight;
  const bool rolled = hull && IsRolledOver(hull->localEulerAngles().z);
  const bool selfDestruct = idScript && idScript->Is_Player() && engine::CurrentInput().GetButtonDown("Destruct");
  if (fallen || rolled || selfDestruct) Start_Destroying();
}

bool Damage_Control_CS::Get_Damage(float damageValue) {
  // A second shell in the same step must not destroy the tank twice.
  if (isInvincible || destroying()) return false;
  const DamageOutcome outcome = ApplyDamage(durability, damageValue, initialDurability);
  durability = outcome.durability;
  Report_Durability();
  if (outcome.destroyed) {
    Start_Destroying();
    return true;
  }
  if (displayScript) displayScript->Get_Damage(durability, initialDurability);
  if (idScript && idScript->Is_Player() && warningImage) StartRoutine(Hit_Warning());
  if (!dyingObject && dyingPrefab && IsBadlyHit(durability, initialDurability, dyingRate) && bodyTransform)
    dyingObject = engine::Instantiate(dyingPrefab, bodyTransform->position(), engine::Quaternion::identity(), bodyTransform.get());
  return false;
}

void Damage_Control_CS::Get_Recovery(float recoveryValue) {
  if (destroying()) return;
  durability = ApplyRecovery(durability, recoveryValue, initialDurability);
  Report_Durability();
  if (displayScript) displayScript->Get_Damage(durability, initialDurability);
  if (dyingObject && durability > initialDurability * dyingRate) {
    engine::Destroy(dyingObject.get());
    dyingObject = nullptr;
  }
}

void Damage_Control_CS::Report_Durability() {
  if (spawnerScript) spawnerScript->Report_Durability(durability);
}

void Damage_Control_CS::Start_Destroying() {
  if (destroying()) return;
  destroying_ = true;
  gameObject().BroadcastMessage("Destroy");
}

void Damage_Control_CS::Destroy() {
  if (destroyedPrefab && bodyTransform)
    engine::Instantiate(destroyedPrefab, bodyTransform->position(), engine::Quaternion::identity(), bodyTransform.get());
  if (displayScript) engine::Destroy(&displayScript->gameObject());
  if (warningImage) warningImage->SetEnabled(false);
  if (dyingObject) engine::Destroy(dyingObject.get());
  engine::Destroy(this);
}

engine::Routine Damage_Control_CS::Hit_Warning() {
  warningImage->SetEnabled(true);
  const int run = ++warningCount;
  engine::Color color = warningImage->color;
  float count = 0;
  while (count < warningDuration) {
    if (run < warningCount || !warningImage) co_return;
    color.a = engine::Mathf::Lerp(warningAlpha, 0, count / warningDuration);
    warningImage->color = color;
    count += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  warningCount = 0;
  if (warningImage) warningImage->SetEnabled(false);
}

}  // namespace vehicle
