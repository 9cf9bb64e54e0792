// Game_Controller_CS: runs a single-player battle (set-up, team lists, kill points,
// mission end, pause, restart); found by the tag "GameController".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/tank_prop.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"
#include "platform/core/type_builder.h"
#include "platform/math/color.h"
#include "services/battle_state_event.h"
#include "services/game_state.h"
#include "vehicle/tank_contract.h"

namespace engine {
class Text;
class Canvas;
}  // namespace engine

namespace battle {

class ID_Control_CS;
class KillCounter_CS;
class Message_Motion_CS;
class Result_Screen_CS;
class Tank_List_CS;

class Game_Controller_CS : public engine::Component, public vehicle::Tank_Battle {
 public:
  float fixedTimestep = 0.03f;
  int maxResolution = 720;
  float callAIInterval = 3;
  int requiredKillCount = 3;
  float killHight = -10;
  engine::Ref<engine::Text> largeText;
  std::string clearString = "Mission Clear";
  std::string failedString = "Mission Failed";
  engine::Color friendColor{0, 0, 1, 1};
  engine::Color enemyColor{1, 0, 0, 1};
  engine::Ref<engine::Canvas> pauseCanvas;
  engine::TemplateRef touchControlsPrefab;
  // Optional screens the controller drives itself; unset, they follow its counts on their own.
  engine::Ref<KillCounter_CS> killCounterScript;
  engine::Ref<Tank_List_CS> tankListScript;
  // Optional: the closing screen, opened at the mission's end and shown once the tank list has had its time.
  engine::Ref<Result_Screen_CS> resultScreenScript;

  std::vector<std::shared_ptr<TankProp>> friendList;
  std::vector<std::shared_ptr<TankProp>> enemyList;
  int friendKilledCount = 0;
  int enemyKilledCount = 0;
  float assignCount = 0;
  bool isFinished = false;
  bool isPaused = false;
  engine::Ref<Message_Motion_CS> messageScript;
  Veltro::GameState _gameState = Veltro::GameState::Prepare;

  // Every change of the battle's play state, as (new, old); survives scene loads.
  static inline engine::Event<Veltro::GameState, Veltro::GameState>& GameStateChanged = Veltro::BattleGameStateChanged;

  static void Reflect(engine::TypeBuilder<Game_Controller_CS>& t);

  Veltro::GameState GameState() const { return _gameState; }
  void SetGameState(Veltro::GameState state);

  float Kill_Height() const override { return killHight; }
  // Every tank locks onto the enemy list, whatever its own team.
  std::vector<engine::Transform*> Lock_Targets(int team) const override;

  void Awake() override;
  void Update() override;

  void Receive_ID(ID_Control_CS& identity);
  void Remove_Tank(const std::shared_ptr<TankProp>& prop, bool isFriend);
  void Call_Assign_Target();
  void Update_KillCount(bool isFriend, int count);
  void Mission_Finished(bool isWinner);
  void Pause();
  void Restart_Scene();

 private:
  engine::Routine Opening_Scene();
};

}  // namespace battle
