// Tank_List_CS: the battle's scoreboard — one table per team listing every
// spawner slot with its name, cost, attack, hit points, kills and losses.
// Toggled with "List"; shown for a while by the controller ("Display_Timer").
#pragma once

#include <string>
#include <vector>

#include "battle/tank_list_rows.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_builder.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

namespace battle {

class Spawner_CS;

struct tankListProp {
  engine::Ref<Spawner_CS> spawnerScript;
  engine::Ref<engine::Text> hpText;
  engine::Ref<engine::Text> killsText;
  engine::Ref<engine::Text> killedText;

  static void Reflect(engine::StructBuilder<tankListProp>& b);
};

class Tank_List_CS : public engine::Component {
 public:
  static constexpr float kOpeningDelaySeconds = 2;
  static constexpr float kOpeningDisplaySeconds = 2;
  static constexpr float kEndDisplaySeconds = 30;

  engine::Ref<engine::Canvas> thisCanvas;
  // The first row's cell of each column; the rows are copies of them.
  engine::Ref<engine::Text> friendNameText, friendCostText, friendAPText, friendHPText, friendKillsText, friendKilledText;
  engine::Ref<engine::Text> enemyNameText, enemyCostText, enemyAPText, enemyHPText, enemyKillsText, enemyKilledText;
  std::vector<engine::Ref<engine::RectTransform>> viewports;
  std::vector<tankListProp> friendTankList;
  std::vector<tankListProp> enemyTankList;
  bool forceToDisplay = false;

  static void Reflect(engine::TypeBuilder<Tank_List_CS>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  engine::Routine Display_Timer(float seconds);
  // The battle's result has taken the screen: the panel hides and stays hidden, "List" included.
  void Close();

 private:
  Tank_List_Columns FriendColumns() const;
  Tank_List_Columns EnemyColumns() const;
  void Show(bool visible);
  // The controller's opening and closing displays, for a controller that does not start them itself.
  engine::Routine Opening_Display();
  // The scene's controller holds this list and starts both displays itself.
  bool Driven_By_Controller() const;

  engine::EventToken stateToken_;
  bool closed_ = false;
};

}  // namespace battle
