/*
 * Registers a tank with the controller, announces it to the tank's parts and reports its loss.
 * Record and Brain have nothing to return until Start has run, because Receive_ID fills
 * storedTankProp there. Destroy later uses that same record to take the tank off its team list.
 */
#include "battle/id_control_cs.h"

#include "battle/ai_control_cs.h"
#include "battle/game_controller_cs.h"
#include "battle/pos_marker_control_cs.h"
#include "battle/spawner_cs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace battle {

void ID_Control_CS::Reflect(engine::TypeBuilder<ID_Control_CS>& t) {
  t.field("isPlayer", &ID_Control_CS::isPlayer)
      .field("relationship", &ID_Control_CS::relationship)
      .field("killCount", &ID_Control_CS::killCount)
      .field("markerPrefab", &ID_Control_CS::markerPrefab)
      .field("canvasName", &ID_Control_CS::canvasName)
      .field("controllerScript", &ID_Control_CS::controllerScript)
      .field("markerObject", &ID_Control_CS::markerObject)
      .message("Destroy", &ID_Control_CS::Destroy);
}

vehicle::Tank_Brain* ID_Control_CS::Brain() const { return storedTankProp ? storedTankProp->aiScript.get() : nullptr; }
vehicle::Tank_Battle* ID_Control_CS::Battle() const { return controllerScript.get(); }
vehicle::Kill_Ledger* ID_Control_CS::Ledger() const { return spawnerScript.get(); }

void ID_Control_CS::Start() {
  if (engine::GameObject* tagged = engine::GameObject::FindWithTag("GameController"))
    if (auto* controller = tagged->GetComponent<Game_Controller_CS>()) controllerScript = controller;
  // Registration comes before the broadcast so that parts handling "Get_ID_Script" can already
  // read Record() and Battle(). Without a controller the broadcast still goes out, with no new
  // record behind it.
  if (controllerScript) controllerScript->Receive_ID(*this);
  else engine::Log::Error("There is no 'Game_Controller' in the scene.");
  BroadcastMessage("Get_ID_Script", static_cast<engine::Component*>(this));
  if (markerPrefab && !canvasName.empty()) Set_PosMarker();
}

void ID_Control_CS::Set_PosMarker() {
  engine::GameObject* marker = Create_Pos_Marker(markerPrefab, canvasName);
  if (!marker) return;
  markerObject = marker;
  if (auto* markerScript = marker->GetComponent<PosMarker_Control_CS>()) markerScript->Take_Owner(*this);
}

void ID_Control_CS::Destroy() {
  // A tank a scoring zone already took out was counted as lost there.
  const bool wasInPlay = !gameObject().CompareTag("Finish");
  // wasInPlay has to be read before this line, which would otherwise make every tank look already
  // taken out.
  gameObject().SetTag("Finish");
  if (markerObject) engine::Destroy(markerObject.get());
  if (spawnerScript && wasInPlay) spawnerScript->Count_Loss();
  // Only teams 0 and 1 are scored. A tank that a zone took out still comes through here and costs
  // its side killCount points.
  if (!controllerScript || !storedTankProp || (relationship != 0 && relationship != 1)) return;
  const bool isFriend = relationship == 0;
  // Done first, so the team list already lacks this tank if the count below ends the battle.
  controllerScript->Remove_Tank(storedTankProp, isFriend);
  controllerScript->Update_KillCount(isFriend, killCount);
}

}  // namespace battle
