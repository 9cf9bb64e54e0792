/*
 * Keeps a canvas with two team tables. Awake hides it, Start fills both lists from template
 * columns, and Update toggles the canvas on the "List" button and refreshes rows while it shows.
 * Display_Timer can also open it for a limited time. The two paths share forceToDisplay, which
 * holds the player's last choice and decides what remains when the timer ends.
 */
#include "versus/versus_tank_list_cs.h"

#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "versus/versus_spawner_cs.h"

namespace versus {

void Versus_TankListProp::Reflect(engine::StructBuilder<Versus_TankListProp>& b) {
  b.field("spawnerScript", &Versus_TankListProp::spawnerScript)
      .field("hpText", &Versus_TankListProp::hpText)
      .field("killsText", &Versus_TankListProp::killsText)
      .field("killedText", &Versus_TankListProp::killedText);
}

void Versus_Tank_List_CS::Reflect(engine::TypeBuilder<Versus_Tank_List_CS>& t) {
  t.field("thisCanvas", &Versus_Tank_List_CS::thisCanvas)
      .field("friendNameText", &Versus_Tank_List_CS::friendNameText)
      .field("friendCostText", &Versus_Tank_List_CS::friendCostText)
      .field("friendAPText", &Versus_Tank_List_CS::friendAPText)
      .field("friendHPText", &Versus_Tank_List_CS::friendHPText)
      .field("friendKillsText", &Versus_Tank_List_CS::friendKillsText)
      .field("friendKilledText", &Versus_Tank_List_CS::friendKilledText)
      .field("enemyNameText", &Versus_Tank_List_CS::enemyNameText)
      .field("enemyCostText", &Versus_Tank_List_CS::enemyCostText)
      .field("enemyAPText", &Versus_Tank_List_CS::enemyAPText)
      .field("enemyHPText", &Versus_Tank_List_CS::enemyHPText)
      .field("enemyKillsText", &Versus_Tank_List_CS::enemyKillsText)
      .field("enemyKilledText", &Versus_Tank_List_CS::enemyKilledText)
      .field("viewports", &Versus_Tank_List_CS::viewports)
      .field("friendTankList", &Versus_Tank_List_CS::friendTankList)
      .field("enemyTankList", &Versus_Tank_List_CS::enemyTankList)
      .field("friendCount", &Versus_Tank_List_CS::friendCount)
      .field("enemyCount", &Versus_Tank_List_CS::enemyCount)
      .field("forceToDisplay", &Versus_Tank_List_CS::forceToDisplay);
}

battle::Tank_List_Columns Versus_Tank_List_CS::FriendColumns() const {
  return {friendNameText, friendCostText, friendAPText, friendHPText, friendKillsText, friendKilledText};
}

battle::Tank_List_Columns Versus_Tank_List_CS::EnemyColumns() const {
  return {enemyNameText, enemyCostText, enemyAPText, enemyHPText, enemyKillsText, enemyKilledText};
}

void Versus_Tank_List_CS::Awake() {
  if (thisCanvas) thisCanvas->SetEnabled(false);
  // Entries may be empty, so each one is checked before its anchor is set.
  for (auto& viewport : viewports)
    if (viewport) viewport->anchorMax = {1, 1};
}

void Versus_Tank_List_CS::Start() {
  const battle::Tank_List_Columns friends = FriendColumns(), enemies = EnemyColumns();
  // Rows are built from the template columns, so this must come before the templates are destroyed
  // below.
  battle::Build_Tank_Rows<Versus_TankListProp, Versus_Spawner_CS>(friendTankList, enemyTankList, friends, enemies,
                                                                  thisCanvas.get());
  // The counts are taken only after the build, which receives both lists and may change their
  // size.
  friendCount = int(friendTankList.size());
  enemyCount = int(enemyTankList.size());
  battle::Destroy_List_Templates(friends);
  battle::Destroy_List_Templates(enemies);
}

void Versus_Tank_List_CS::Update() {
  if (!thisCanvas) return;
  if (engine::CurrentInput().GetButtonDown("List")) {
    // The toggle follows what is on screen, not the old flag. Pressing "List" during a timed
    // display therefore closes the table and leaves the flag false.
    forceToDisplay = !thisCanvas->enabled();
    thisCanvas->SetEnabled(forceToDisplay);
  }
  // This check comes after the toggle, so a table just opened is refreshed in the same frame,
  // while a hidden one costs nothing.
  if (!thisCanvas->enabled()) return;
  battle::Refresh_Tank_Rows(friendTankList);
  battle::Refresh_Tank_Rows(enemyTankList);
}

engine::Routine Versus_Tank_List_CS::Display_Timer(float time) {
  if (thisCanvas) thisCanvas->SetEnabled(true);
  co_await engine::WaitForSeconds{time};
  // The canvas is tested again because it may have gone during the wait. If the player closed and
  // reopened the list meanwhile, the flag is true and it stays open.
  if (thisCanvas) thisCanvas->SetEnabled(forceToDisplay);
}

}  // namespace versus
