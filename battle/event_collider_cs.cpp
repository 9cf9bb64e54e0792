/*
 * Turns its object's colliders into triggers and takes tanks out of play as their hulls enter. The
 * root's "Finish" tag is the shared state: it is set here and read again by
 * ID_Control_CS::Destroy, so the spawner is not told of the same loss twice. Points go to the
 * controller only for a tank of the zone's own team while the battle runs.
 */
#include "battle/event_collider_cs.h"

#include <vector>

#include "battle/game_controller_cs.h"
#include "battle/id_control_cs.h"
#include "battle/spawner_cs.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "vehicle/tank_layers.h"

namespace battle {

void Event_Collider_CS::Reflect(engine::TypeBuilder<Event_Collider_CS>& t) {
  t.field("relationship", &Event_Collider_CS::relationship)
      .field("bonusKillCount", &Event_Collider_CS::bonusKillCount)
      .field("isVisible", &Event_Collider_CS::isVisible)
      .field("controllerScript", &Event_Collider_CS::controllerScript);
}

void Event_Collider_CS::Awake() {
  gameObject().SetLayer(vehicle::kIgnoredByCastsLayer);
  std::vector<engine::Collider*> colliders;
  gameObject().GetComponents(colliders);
  for (engine::Collider* collider : colliders) collider->SetIsTrigger(true);
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(isVisible);
  if (engine::GameObject* tagged = engine::GameObject::FindWithTag("GameController"))
    controllerScript = tagged->GetComponent<Game_Controller_CS>();
  if (!controllerScript)
    engine::Log::Warning("Scoring zone '" + gameObject().name() + "' finds no 'Game_Controller' in the scene.");
}

void Event_Collider_CS::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer() != vehicle::kHullLayer) return;
  engine::GameObject& root = other.transform().root()->gameObject();
  // A tank already tagged is ignored, so a second hull collider or a second entry neither counts
  // nor scores again.
  if (root.CompareTag("Finish")) return;
  root.SetTag("Finish");
  const auto* identity = root.GetComponent<ID_Control_CS>();
  // The loss is reported before the checks below, so it counts for any team and even after the
  // battle is finished.
  if (identity && identity->spawnerScript) identity->spawnerScript->Count_Loss();
  if (!identity || !controllerScript || controllerScript->isFinished) return;
  engine::Log::Info(gameObject().name() + " takes " + root.name() + " (team " + std::to_string(identity->relationship) +
                    ", worth " + std::to_string(identity->killCount) + ") out of play.");
  if (identity->relationship != relationship) return;
  engine::Log::Info(gameObject().name() + ": team " + std::to_string(relationship) + " scores " +
                    std::to_string(bonusKillCount) + " pt.");
  // Kill counts are kept by losing side, so the flag names the side opposing the zone's team. With
  // bonusKillCount 10 and requiredKillCount 3, a team 0 tank in a team 0 zone raises
  // enemyKilledCount from 0 to 10, which ends in victory.
  if (relationship == 1) controllerScript->Update_KillCount(true, bonusKillCount);
  else if (relationship == 0) controllerScript->Update_KillCount(false, bonusKillCount);
}

}  // namespace battle
