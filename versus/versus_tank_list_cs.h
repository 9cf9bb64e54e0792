// Versus_Tank_List_CS: the networked battle's scoreboard, one table per team of
// every spawner slot. It keeps no state of its own on the network: its live
// cells show the slots' synchronised scores, so every machine shows the server's.
#pragma once

#include <vector>

#include "battle/tank_list_rows.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_builder.h"
#include "platform/net/network_behaviour.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

namespace versus {

class Versus_Spawner_CS;

struct Versus_TankListProp {
  engine::Ref<Versus_Spawner_CS> spawnerScript;
  engine::Ref<engine::Text> hpText;
  engine::Ref<engine::Text> killsText;
  engine::Ref<engine::Text> killedText;

  static void Reflect(engine::StructBuilder<Versus_TankListProp>& b);
};

class Versus_Tank_List_CS : public net::NetworkBehaviour {
 public:
  engine::Ref<engine::Canvas> thisCanvas;
  engine::Ref<engine::Text> friendNameText, friendCostText, friendAPText, friendHPText, friendKillsText, friendKilledText;
  engine::Ref<engine::Text> enemyNameText, enemyCostText, enemyAPText, enemyHPText, enemyKillsText, enemyKilledText;
  std::vector<engine::Ref<engine::RectTransform>> viewports;
  std::vector<Versus_TankListProp> friendTankList;
  std::vector<Versus_TankListProp> enemyTankList;
  int friendCount = 0;
  int enemyCount = 0;
  // The player opened the list with "List".
  bool forceToDisplay = false;

  static void Reflect(engine::TypeBuilder<Versus_Tank_List_CS>& t);

  void Awake() override;
  void Start() override;
  void Update() override;

  engine::Routine Display_Timer(float time);

 private:
  battle::Tank_List_Columns FriendColumns() const;
  battle::Tank_List_Columns EnemyColumns() const;
};

}  // namespace versus
