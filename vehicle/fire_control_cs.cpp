/*
 * Runs one gun from the decision to shoot to the end of the reload. Update fires nothing until
 * Get_ID_Script has arrived, which settles whether the fire button or the AI brain decides. Both
 * paths lead by default to Fire, which plays the effects, launches the shell and clears isReady;
 * Reload sets it again after reloadTime. For a player, Display_Image runs beside Reload and drives
 * the two indicator images.
 */
#include "vehicle/fire_control_cs.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "vehicle/barrel_control_cs.h"
#include "vehicle/fire_spawn_cs.h"
#include "vehicle/turret_control_cs.h"

namespace vehicle {

void Fire_Control_CS::Reflect(engine::TypeBuilder<Fire_Control_CS>& t) {
  t.field("reloadTime", &Fire_Control_CS::reloadTime)
      .field("recoilForce", &Fire_Control_CS::recoilForce)
      .field("loadingImageName", &Fire_Control_CS::loadingImageName)
      .field("timerImageName", &Fire_Control_CS::timerImageName)
      .field("isReady", &Fire_Control_CS::isReady)
      .field("barrelScript", &Fire_Control_CS::barrelScript)
      .field("fireScript", &Fire_Control_CS::fireScript)
      .field("checkCount", &Fire_Control_CS::checkCount)
      .field("isAI", &Fire_Control_CS::isAI)
      .field("layerMask", &Fire_Control_CS::layerMask)
      .message("Get_ID_Script", &Fire_Control_CS::Get_ID_Script)
      .message("Pause", &Fire_Control_CS::Pause)
      .message("Destroy", &Fire_Control_CS::Destroy);
}

void Fire_Control_CS::Awake() {
  barrelScript = GetComponentInChildren<Barrel_Control_CS>();
  fireScript = GetComponentInChildren<Fire_Spawn_CS>();
}

void Fire_Control_CS::Get_ID_Script(Tank_Identity* identity) {
  idScript = identity;
  if (identity->Is_Player()) {
    loadingImage = FindImage(loadingImageName, " (Image for Loading) cannot be found in the scene.");
    timerImage = FindImage(timerImageName, " (Image for Timer Circle) cannot be found in the scene.");
  }
  const Tank_Record* record = identity->Record();
  // Without a record there is no hull to kick, and the brain is not looked up either, so isAI
  // keeps its value.
  if (!record) return;
  bodyRigidbody = record->bodyRigidbody;
  if (Tank_Brain* brain = identity->Brain()) {
    isAI = true;
    aiScript = brain;
    turretScript = GetComponentInParent<Turret_Control_CS>();
    if (fireScript) firePoint = &fireScript->transform();
  }
}

// An empty name returns null without a warning, which lets a tank go without an indicator. A found
// image is hidden until the first reload.
engine::Ref<engine::Image> Fire_Control_CS::FindImage(const std::string& name, const char* what) {
  if (name.empty()) return nullptr;
  engine::Image* image = nullptr;
  if (engine::GameObject* found = engine::GameObject::Find(name)) image = found->GetComponent<engine::Image>();
  if (image) image->SetEnabled(false);
  else engine::Log::Warning(name + what);
  return image;
}

void Fire_Control_CS::Update() {
  if (isAI) AI_Input();
  else if (idScript && idScript->Is_Player() && engine::CurrentInput().GetButton("Fire_Press") && isReady) Fire();
}

void Fire_Control_CS::AI_Input() {
  Tank_Brain* brain = aiScript.get();
  Turret_Control_CS* turret = turretScript.get();
  if (!brain || !turret || !firePoint) return;
  if (!brain->Target_Detected()) {
    brain->Set_Can_Aim(false);
    checkCount = 0;
    return;
  }
  // Counts only while a target is detected, so the first line-of-fire check comes just over a
  // second after detection. The brain keeps the verdict between checks.
  checkCount += engine::Time::deltaTime();
  if (checkCount > 1) {
    checkCount = 0;
    brain->Set_Can_Aim(Line_Of_Fire_Clear(*brain, *turret));
  }
  if (isReady && brain->Can_Aim() && turret->aiFireFlag) {
    AI_Fire();
    turret->AI_Random_Offset();
  }
}

// A blocked line moves the aim to another spot of the target for the next check.
bool Fire_Control_CS::Line_Of_Fire_Clear(const Tank_Brain& brain, Turret_Control_CS& turret) const {
  engine::RaycastHit hit;
  if (!engine::Physics::Linecast(firePoint->position(), turret.targetPos, hit, layerMask)) return true;
  // Roots are compared so that a hit on any collider in the target's hierarchy counts as clear.
  if (hit.transform() && hit.transform()->root() == brain.Target_Root()) return true;
  turret.AI_Random_Offset();
  return false;
}

void Fire_Control_CS::Fire() {
  Fire_Effects();
  if (fireScript) fireScript->StartRoutine(fireScript->Fire());
  // Cleared here so that a held button cannot fire again on the next Update, until Reload sets it
  // back.
  isReady = false;
  StartRoutine(Reload());
}

void Fire_Control_CS::Fire_Effects() {
  if (barrelScript) barrelScript->Fire();
  if (fireScript) fireScript->Flash();
  // The impulse acts at the gun's own position rather than the hull's centre, so it can tip the
  // hull as well as push it back.
  if (bodyRigidbody)
    bodyRigidbody->AddForceAtPosition(-transform().forward() * recoilForce, transform().position(), engine::ForceMode::Impulse);
}

engine::Routine Fire_Control_CS::Reload() {
  if (idScript && idScript->Is_Player() && loadingImage && timerImage) StartRoutine(Display_Image());
  co_await engine::WaitForSeconds{reloadTime};
  isReady = true;
}

engine::Routine Fire_Control_CS::Display_Image() {
  loadingImage->SetEnabled(true);
  timerImage->SetEnabled(true);
  float count = 0;
  while (count < reloadTime) {
    // Fills from 0 towards 1: with reloadTime 4, one second in shows 0.25. The images are tested
    // again because the loop spans many frames.
    if (timerImage) timerImage->fillAmount = count / reloadTime;
    count += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (loadingImage) loadingImage->SetEnabled(false);
  if (timerImage) timerImage->SetEnabled(false);
}

void Fire_Control_CS::Destroy() {
  // A reload may still be running, so the indicator is hidden here instead of waiting for
  // Display_Image to reach its end.
  if (loadingImage) loadingImage->SetEnabled(false);
  if (timerImage) timerImage->SetEnabled(false);
  engine::Destroy(this);
}

}  // namespace vehicle
