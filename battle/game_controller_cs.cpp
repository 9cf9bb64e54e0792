/*
 * Runs a battle from set-up to its end. Tanks register through Receive_ID, which fills the team
 * lists; their losses come back through Remove_Tank and Update_KillCount, and the latter decides
 * defeat or victory. It closes the battle in Mission_Finished and then raises GameStateChanged.
 * Counts are kept by losing side, so friendKilledCount is the enemy's score. Update drives the
 * periodic target assignment and the Reset and Pause buttons.
 */
#include "battle/game_controller_cs.h"

#include <algorithm>

#include "battle/ai_control_cs.h"
#include "battle/battle_scene_setup.h"
#include "battle/id_control_cs.h"
#include "battle/kill_counter_cs.h"
#include "battle/message_motion_cs.h"
#include "battle/player_paint.h"
#include "battle/result_screen_cs.h"
#include "battle/spawner_cs.h"
#include "battle/tank_list_cs.h"
#include "battle/target_assignment.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "vehicle/tank_aim_height.h"

namespace battle {

void Game_Controller_CS::Reflect(engine::TypeBuilder<Game_Controller_CS>& t) {
  t.field("fixedTimestep", &Game_Controller_CS::fixedTimestep)
      .field("maxResolution", &Game_Controller_CS::maxResolution)
      .field("callAIInterval", &Game_Controller_CS::callAIInterval)
      .field("requiredKillCount", &Game_Controller_CS::requiredKillCount)
      .field("killHight", &Game_Controller_CS::killHight)
      .field("largeText", &Game_Controller_CS::largeText)
      .field("clearString", &Game_Controller_CS::clearString)
      .field("failedString", &Game_Controller_CS::failedString)
      .field("friendColor", &Game_Controller_CS::friendColor)
      .field("enemyColor", &Game_Controller_CS::enemyColor)
      .field("pauseCanvas", &Game_Controller_CS::pauseCanvas)
      .field("touchControlsPrefab", &Game_Controller_CS::touchControlsPrefab)
      .field("killCounterScript", &Game_Controller_CS::killCounterScript)
      .field("tankListScript", &Game_Controller_CS::tankListScript)
      .field("resultScreenScript", &Game_Controller_CS::resultScreenScript)
      .field("friendKilledCount", &Game_Controller_CS::friendKilledCount)
      .field("enemyKilledCount", &Game_Controller_CS::enemyKilledCount)
      .field("assignCount", &Game_Controller_CS::assignCount)
      .field("isFinished", &Game_Controller_CS::isFinished)
      .field("isPaused", &Game_Controller_CS::isPaused)
      .field("messageScript", &Game_Controller_CS::messageScript)
      .field("_gameState", &Game_Controller_CS::_gameState)
      // The pause screen's Resume button toggles the pause as the Pause button does,
      // and the result screen's Retry restarts as the Reset button does.
      .message("Pause", &Game_Controller_CS::Pause)
      .message("Restart_Scene", &Game_Controller_CS::Restart_Scene);
}

// The new state is stored before the event is raised, so a listener that asks GameState() gets the
// same value it was passed. Setting the current state again raises nothing.
void Game_Controller_CS::SetGameState(Veltro::GameState state) {
  if (state == _gameState) return;
  const Veltro::GameState old = _gameState;
  _gameState = state;
  GameStateChanged.Raise(state, old);
}

void Game_Controller_CS::Awake() {
  engine::Time::SetFixedDeltaTime(fixedTimestep);
  if (touchControlsPrefab) engine::Instantiate(touchControlsPrefab, {}, engine::Quaternion::identity());
  Cap_Resolution(maxResolution);
  // Zones, tanks and kill counters look the controller up by this tag.
  gameObject().SetTag("GameController");
  Setup_Layer_Collisions();
  if (killCounterScript) {
    // Each call animates one bar only, so both are needed to show 0 on either side.
    killCounterScript->Update_KillCounter(true, requiredKillCount, 0, 0);
    killCounterScript->Update_KillCounter(false, requiredKillCount, 0, 0);
  }
  if (largeText) messageScript = largeText->gameObject().GetComponent<Message_Motion_CS>();
  if (pauseCanvas) pauseCanvas->SetEnabled(false);
  StartRoutine(Opening_Scene());
}

// The waits add up: the message appears 0.5 seconds in and the tank list at 2.0 seconds.
engine::Routine Game_Controller_CS::Opening_Scene() {
  co_await engine::WaitForSeconds{0.5};
  if (messageScript) messageScript->Show_Message("Mission Start", 1, friendColor);
  co_await engine::WaitForSeconds{1.5};
  if (tankListScript) tankListScript->StartRoutine(tankListScript->Display_Timer(Tank_List_CS::kOpeningDisplaySeconds));
}

void Game_Controller_CS::Update() {
  assignCount += engine::Time::deltaTime();
  // Elapsed time accumulates until it passes the interval. Call_Assign_Target sets it back to 0,
  // so a direct call also postpones the next periodic one.
  if (assignCount > callAIInterval) Call_Assign_Target();
  const engine::Input& input = engine::CurrentInput();
  if (input.backKeyDown()) engine::Application::Quit();
  if (input.GetButtonDown("Reset")) Restart_Scene();
  if (input.GetButtonDown("Pause")) Pause();
}

// Builds the tank's record and shares one object between the team list and the identity, which is
// what lets Remove_Tank match it by pointer later. A relationship other than 0 or 1 gets a record
// but joins neither list.
void Game_Controller_CS::Receive_ID(ID_Control_CS& identity) {
  auto prop = std::make_shared<TankProp>();
  if (auto* body = identity.gameObject().GetComponentInChildren<engine::Rigidbody>()) {
    prop->bodyRigidbody = body;
    prop->bodyTransform = &body->transform();
  }
  if (auto* height = identity.gameObject().GetComponent<vehicle::Tank_Aim_Height>()) prop->aiUpperOffset = height->Aim_Upper_Offset();
  prop->aiScript = identity.gameObject().GetComponentInChildren<AI_Control_CS>();
  if (identity.relationship == 1) enemyList.push_back(prop);
  else if (identity.relationship == 0) friendList.push_back(prop);
  identity.storedTankProp = prop;
  if (identity.isPlayer && identity.relationship == 0) PaintPlayerTank(identity.gameObject());
}

std::vector<engine::Transform*> Game_Controller_CS::Lock_Targets(int) const {
  std::vector<engine::Transform*> hulls;
  for (const auto& prop : enemyList) hulls.push_back(prop->bodyTransform.get());
  return hulls;
}

void Game_Controller_CS::Remove_Tank(const std::shared_ptr<TankProp>& prop, bool isFriend) {
  auto& list = isFriend ? friendList : enemyList;
  // std::remove moves the kept entries forward and erase cuts off the tail; a prop that is not in
  // the list changes nothing.
  list.erase(std::remove(list.begin(), list.end(), prop), list.end());
}

void Game_Controller_CS::Call_Assign_Target() {
  assignCount = 0;
  Assign_Team_Targets(*this, true);
  Assign_Team_Targets(*this, false);
}

// isFriend names the side that suffered the loss, not the side that scores. With requiredKillCount
// 3 and friendKilledCount 2, losing a friendly tank worth 1 gives 3, which ends in defeat. Once
// isFinished is set, later losses change nothing.
void Game_Controller_CS::Update_KillCount(bool isFriend, int count) {
  if (isFinished) return;
  (isFriend ? friendKilledCount : enemyKilledCount) += count;
  // The counter takes scores, so enemy losses go in the friendly place and friendly losses in the
  // enemy one.
  if (killCounterScript)
    killCounterScript->Update_KillCounter(isFriend, requiredKillCount, enemyKilledCount, friendKilledCount);
  if (friendKilledCount >= requiredKillCount) {
    Mission_Finished(false);
    engine::Log::Info("Defeat");
  } else if (enemyKilledCount >= requiredKillCount) {
    Mission_Finished(true);
    engine::Log::Info("Victory");
  } else {
    if (messageScript) {
      if (isFriend) messageScript->Show_Message("Lost " + std::to_string(count) + " pt", 1, enemyColor);
      else messageScript->Show_Message("Got " + std::to_string(count) + " pt", 1, friendColor);
    }
    return;
  }
  // Only a finished battle gets here. Passing through Prepare makes the step to GameOver a real
  // change even if the state was already GameOver, since SetGameState swallows repeats.
  SetGameState(Veltro::GameState::Prepare);
  SetGameState(Veltro::GameState::GameOver);
}

// Stops spawning and firing, then shows the outcome. It does not raise the state event;
// Update_KillCount does that afterwards, so calling this directly leaves listeners such as the
// music uninformed.
void Game_Controller_CS::Mission_Finished(bool isWinner) {
  isFinished = true;
  for (Spawner_CS* spawner : engine::FindObjectsOfType<Spawner_CS>()) spawner->SetEnabled(false);
  // Either way the battle is over: were the AI to fight on after a defeat, the list and the
  // result would count kills made after the end.
  for (AI_Control_CS* brain : engine::FindObjectsOfType<AI_Control_CS>()) brain->Cease_Fire();
  if (messageScript) {
    if (isWinner) messageScript->Show_Message(clearString, 3, friendColor);
    else messageScript->Show_Message(failedString, 3, enemyColor);
  }
  if (tankListScript) tankListScript->StartRoutine(tankListScript->Display_Timer(Tank_List_CS::kEndDisplaySeconds));
  if (resultScreenScript)
    resultScreenScript->Open(isWinner ? clearString : failedString, isWinner ? friendColor : enemyColor,
                             Tank_List_CS::kEndDisplaySeconds);
}

void Game_Controller_CS::Pause() {
  isPaused = !isPaused;
  engine::Time::SetTimeScale(isPaused ? 0.0f : 1.0f);
  if (pauseCanvas) pauseCanvas->SetEnabled(isPaused);
  // The list would show through the pause screen's backdrop, its rows across the sliders; LIST opens it again.
  if (isPaused && tankListScript && tankListScript->thisCanvas) tankListScript->thisCanvas->SetEnabled(false);
  // The tanks' parts receive the new value, not a request to toggle, so they follow the
  // controller's state.
  for (ID_Control_CS* identity : engine::FindObjectsOfType<ID_Control_CS>())
    identity->gameObject().BroadcastMessage("Pause", isPaused);
}

void Game_Controller_CS::Restart_Scene() {
  // Pause() toggles back here and restores the time scale to 1; Awake sets only the fixed step,
  // not the scale.
  if (isPaused) Pause();
  engine::Engine::Get().ReloadActiveScene();
}

}  // namespace battle
