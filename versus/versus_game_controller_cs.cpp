/*
 * Runs the course of a networked battle, from scene setup to the final tank list. Receive_ID files
 * each tank's record in a team list, and the server's Update periodically matches the two lists to
 * give AI tanks their targets. Kills enter through Update_KillCount, which raises a synchronised
 * count and calls Mission_Finished once requiredKillCount is reached. Hooks redraw the kill
 * counter, and remote calls carry messages and the tank list to the clients. friendKilledCount
 * holds the host team's losses, which are the client team's points, and enemyKilledCount the
 * reverse.
 */
#include "versus/versus_game_controller_cs.h"

#include <algorithm>

#include "battle/audio_manager_cs.h"
#include "battle/battle_scene_setup.h"
#include "battle/kill_counter_cs.h"
#include "battle/message_motion_cs.h"
#include "battle/player_paint.h"
#include "battle/target_assignment.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "vehicle/tank_aim_height.h"
#include "versus/sync_vars.h"
#include "versus/versus_ai_control_cs.h"
#include "versus/versus_id_control_cs.h"
#include "versus/versus_spawner_cs.h"
#include "versus/versus_tank_list_cs.h"

namespace versus {

namespace {
constexpr const char* kControllerClass = "Versus_Game_Controller_CS";
}

void Versus_Game_Controller_CS::Reflect(engine::TypeBuilder<Versus_Game_Controller_CS>& t) {
  t.field("fixedTimestep", &Versus_Game_Controller_CS::fixedTimestep)
      .field("maxResolution", &Versus_Game_Controller_CS::maxResolution)
      .field("callAIInterval", &Versus_Game_Controller_CS::callAIInterval)
      .field("requiredKillCount", &Versus_Game_Controller_CS::requiredKillCount)
      .field("killHight", &Versus_Game_Controller_CS::killHight)
      .field("killCounterScript", &Versus_Game_Controller_CS::killCounterScript)
      .field("largeText", &Versus_Game_Controller_CS::largeText)
      .field("clearString", &Versus_Game_Controller_CS::clearString)
      .field("failedString", &Versus_Game_Controller_CS::failedString)
      .field("friendColor", &Versus_Game_Controller_CS::friendColor)
      .field("enemyColor", &Versus_Game_Controller_CS::enemyColor)
      .field("tankListScript", &Versus_Game_Controller_CS::tankListScript)
      .field("touchControlsPrefab", &Versus_Game_Controller_CS::touchControlsPrefab)
      .field("friendKilledCount", &Versus_Game_Controller_CS::friendKilledCount)
      .field("enemyKilledCount", &Versus_Game_Controller_CS::enemyKilledCount)
      .field("isFinished", &Versus_Game_Controller_CS::isFinished)
      .field("assignCount", &Versus_Game_Controller_CS::assignCount)
      .field("messageScript", &Versus_Game_Controller_CS::messageScript)
      .field("audioScript", &Versus_Game_Controller_CS::audioScript);
}

void Versus_Game_Controller_CS::Register() {
  // Each id is tied to the UserCode_ method that does the work on the receiving side; CallRpc
  // sends with the same id, so the two uses must stay paired.
  net::RegisterRpc(kControllerClass, kRpcRpcShow_Message, "RpcShow_Message",
                   &Versus_Game_Controller_CS::UserCode_RpcShow_Message);
  net::RegisterRpc(kControllerClass, kRpcRpcShow_Tank_List, "RpcShow_Tank_List",
                   &Versus_Game_Controller_CS::UserCode_RpcShow_Tank_List);
  net::NetRegistry::Get().RegisterClass(kControllerClass, 0);
}

void Versus_Game_Controller_CS::NetworkfriendKilledCount(int value) {
  // Bit 1 marks this count as changed, bit 2 the enemy count and bit 4 isFinished. The bits must
  // stay distinct and in the order in which OnSerialize lists the variables.
  SetSyncVarWithHook(friendKilledCount, value, 1u, [this](int count) { Hook_FriendKilledCount(count); });
}

void Versus_Game_Controller_CS::NetworkenemyKilledCount(int value) {
  SetSyncVarWithHook(enemyKilledCount, value, 2u, [this](int count) { Hook_EnemyKilledCount(count); });
}

void Versus_Game_Controller_CS::Awake() {
  // This sets the step for the whole game, not just this object: 0.03 s gives about 33 FixedUpdate
  // calls per second.
  engine::Time::SetFixedDeltaTime(fixedTimestep);
  if (touchControlsPrefab) engine::Instantiate(touchControlsPrefab, {}, engine::Quaternion::identity());
  battle::Cap_Resolution(maxResolution);
  gameObject().SetTag("GameController");
  battle::Setup_Layer_Collisions();
  if (largeText) messageScript = largeText->gameObject().GetComponent<battle::Message_Motion_CS>();
  audioScript = GetComponent<battle::Audio_Manager_CS>();
}

void Versus_Game_Controller_CS::OnStartClient() {
  if (killCounterScript) {
    // The hooks redraw one side each and only when a count comes in, so both sides are drawn here
    // once to start the counter off.
    killCounterScript->Update_KillCounter(true, requiredKillCount, enemyKilledCount, friendKilledCount);
    killCounterScript->Update_KillCounter(false, requiredKillCount, enemyKilledCount, friendKilledCount);
  }
  // The lower losses win: with friendKilledCount 1 and enemyKilledCount 3 the host team is
  // announced.
  if (isFinished && messageScript) {
    // A late joiner learns the result instead of seeing the opening.
    if (friendKilledCount < enemyKilledCount) messageScript->Show_Message("Host Team Won", 2, friendColor);
    else messageScript->Show_Message("Client Team Won", 2, enemyColor);
    return;
  }
  StartRoutine(Opening_Scene());
}

engine::Routine Versus_Game_Controller_CS::Opening_Scene() {
  co_await engine::WaitForSeconds{0.5};
  if (messageScript) messageScript->Show_Message("Mission Start", 1, friendColor);
  if (audioScript) audioScript->StartRoutine(audioScript->Start_Music(0.5f));
  // The waits add up: the message shows at 0.5 s and the tank list at 2 s after the client starts.
  co_await engine::WaitForSeconds{1.5};
  if (tankListScript) tankListScript->StartRoutine(tankListScript->Display_Timer(2));
}

void Versus_Game_Controller_CS::Update() {
  if (isServer()) {
    assignCount += engine::Time::deltaTime();
    // The timer sums frame times and is reset to 0, not reduced by the interval. With
    // callAIInterval 3, a sum of 3.02 s triggers a round and the extra 0.02 s is dropped.
    if (callAIInterval < assignCount) Call_Assign_Target();
  }
  if (engine::CurrentInput().backKeyDown()) engine::Application::Quit();
}

std::vector<engine::Transform*> Versus_Game_Controller_CS::Lock_Targets(int team) const {
  std::vector<engine::Transform*> hulls;
  // Each record adds one entry unfiltered, even if Receive_ID found no hull for it. Any team other
  // than 0 gets friendList.
  for (const auto& prop : team == 0 ? enemyList : friendList) hulls.push_back(prop->bodyTransform.get());
  return hulls;
}

void Versus_Game_Controller_CS::Receive_ID(Versus_ID_Control_CS& idScript) {
  auto prop = std::make_shared<Versus_TankProp>();
  // The hull is taken to be the Rigidbody that this search returns; its transform is what
  // Lock_Targets later hands out.
  if (auto* body = idScript.gameObject().GetComponentInChildren<engine::Rigidbody>()) {
    prop->bodyRigidbody = body;
    prop->bodyTransform = &body->transform();
  }
  if (auto* height = idScript.gameObject().GetComponent<vehicle::Tank_Aim_Height>())
    prop->aiUpperOffset = height->Aim_Upper_Offset();
  prop->aiScript = idScript.gameObject().GetComponentInChildren<Versus_AI_Control_CS>();
  // A tank with any other relationship joins neither list, though its identity still gets the
  // record below.
  if (idScript.relationship == 1) enemyList.push_back(prop);
  else if (idScript.relationship == 0) friendList.push_back(prop);
  // The identity and the team list share this one record, which is what lets Remove_Tank find it
  // again by pointer.
  idScript.storedTankProp = prop;
  // Every machine wears its own shop paint on its own tank; the others keep their team's.
  if (idScript.isLocalPlayer()) battle::PaintPlayerTank(idScript.gameObject());
}

void Versus_Game_Controller_CS::Remove_Tank(const std::shared_ptr<Versus_TankProp>& prop, int relationship) {
  if (!prop) return;
  auto& list = relationship == 0 ? friendList : enemyList;
  // The choice above maps every non-zero value to enemyList, so this test is needed to stop, say,
  // relationship 2 from touching that list.
  if (relationship != 0 && relationship != 1) return;
  // The shared pointers are compared by address, not by content. If the record is already gone,
  // remove returns end() and nothing is erased, so a repeated call does no harm.
  list.erase(std::remove(list.begin(), list.end(), prop), list.end());
}

void Versus_Game_Controller_CS::Call_Assign_Target() {
  // Reset here rather than in Update, so a call from elsewhere also restarts the interval.
  assignCount = 0;
  Assign_Target(friendList, enemyList);
  Assign_Target(enemyList, friendList);
}

void Versus_Game_Controller_CS::Assign_Target(const std::vector<std::shared_ptr<Versus_TankProp>>& teamA,
                                              const std::vector<std::shared_ptr<Versus_TankProp>>& teamB) {
  battle::Assign_List_Targets(teamA, teamB);
}

void Versus_Game_Controller_CS::Update_KillCount(bool isFriend, int count) {
  // Once the mission has ended the counts are frozen, so a late kill can neither change the result
  // nor end the mission twice.
  if (isFinished) return;
  if (isFriend) NetworkfriendKilledCount(friendKilledCount + count);
  else NetworkenemyKilledCount(enemyKilledCount + count);
  // The client team's goal is tested first.
  if (friendKilledCount >= requiredKillCount) return Mission_Finished(false);
  // Reaching the goal returns before the point message. With requiredKillCount 3 and
  // enemyKilledCount 2, one more kill makes 3 and only the result is announced, without a "Host +1
  // pt".
  if (enemyKilledCount >= requiredKillCount) return Mission_Finished(true);
  if (!messageScript) return;
  if (isFriend) RpcShow_Message("Client +" + std::to_string(count) + " pt", 1, enemyColor);
  else RpcShow_Message("Host +" + std::to_string(count) + " pt", 1, friendColor);
}

void Versus_Game_Controller_CS::Mission_Finished(bool isWinner) {
  // Set before the rest, so that Update_KillCount turns away further kills; being synchronised, it
  // also tells OnStartClient on a late joiner that the battle is over.
  NetworkisFinished(true);
  for (Versus_Spawner_CS* spawner : engine::FindObjectsOfType<Versus_Spawner_CS>()) spawner->SetEnabled(false);
  // Both teams cease fire, whoever won.
  for (Versus_AI_Control_CS* brain : engine::FindObjectsOfType<Versus_AI_Control_CS>()) brain->Cease_Fire();
  if (messageScript) {
    // isWinner is seen from the host team's side: true shows clearString in friendColor.
    if (isWinner) RpcShow_Message(clearString, 2, friendColor);
    else RpcShow_Message(failedString, 2, enemyColor);
  }
  if (audioScript) {
    // Unlike the message and the tank list, the music is started directly, so it plays only on the
    // machine that runs this method.
    if (isWinner) audioScript->StartRoutine(audioScript->Play_Victory(0.5f));
    else audioScript->StartRoutine(audioScript->Play_Defeat(0.5f));
  }
  if (tankListScript) RpcShow_Tank_List();
}

void Versus_Game_Controller_CS::Hook_FriendKilledCount(int count) {
  NetworkfriendKilledCount(count);
  // The counter is given the fields, not the count argument, so the new value has to be stored by
  // the line above before this call.
  if (killCounterScript)
    killCounterScript->Update_KillCounter(true, requiredKillCount, enemyKilledCount, friendKilledCount);
}

void Versus_Game_Controller_CS::Hook_EnemyKilledCount(int count) {
  NetworkenemyKilledCount(count);
  if (killCounterScript)
    killCounterScript->Update_KillCounter(false, requiredKillCount, enemyKilledCount, friendKilledCount);
}

void Versus_Game_Controller_CS::RpcShow_Message(const std::string& message, float displayingTime, engine::Color color) {
  CallRpc(kRpcRpcShow_Message, "RpcShow_Message", &Versus_Game_Controller_CS::UserCode_RpcShow_Message, message,
          displayingTime, color);
}

void Versus_Game_Controller_CS::UserCode_RpcShow_Message(std::string message, float displayingTime,
                                                         engine::Color color) {
  // Mission_Finished and Update_KillCount tested the sender's messageScript; this tests the
  // receiving machine's own.
  if (messageScript) messageScript->Show_Message(message, displayingTime, color);
}

void Versus_Game_Controller_CS::RpcShow_Tank_List() {
  CallRpc(kRpcRpcShow_Tank_List, "RpcShow_Tank_List", &Versus_Game_Controller_CS::UserCode_RpcShow_Tank_List);
}

void Versus_Game_Controller_CS::UserCode_RpcShow_Tank_List() {
  // The closing list is given 30, against 2 in Opening_Scene.
  if (tankListScript) tankListScript->StartRoutine(tankListScript->Display_Timer(30));
}

bool Versus_Game_Controller_CS::OnSerialize(net::NetWriter& writer, bool initialState) {
  // The order here must match the one in OnDeserialize, or one variable's bytes would be read into
  // another.
  return WriteSyncVars(writer, initialState, syncVarDirtyBits(), friendKilledCount, enemyKilledCount, isFinished);
}

void Versus_Game_Controller_CS::OnDeserialize(net::NetReader& reader, bool initialState) {
  // The two counts are wrapped in Hooked so that an arriving value goes through its hook and
  // redraws the kill counter; isFinished has no hook and is read plainly.
  ReadSyncVars(reader, initialState, Hooked{friendKilledCount, [this](int count) { Hook_FriendKilledCount(count); }},
               Hooked{enemyKilledCount, [this](int count) { Hook_EnemyKilledCount(count); }}, isFinished);
}

}  // namespace versus
