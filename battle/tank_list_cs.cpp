/*
 * Builds both team tables once in Start, then shows or hides their canvas and refreshes the live
 * cells while it is on. Visibility is asked for by the List button, by timed displays at the
 * opening and end of the battle, and by Close, which overrules the others for good. All of them go
 * through Show, and forceToDisplay keeps the player's last choice for a timed display to fall back
 * to. If the scene's controller holds this list, the timed displays are left to it.
 */
#include "battle/tank_list_cs.h"

#include "battle/game_controller_cs.h"
#include "battle/spawner_cs.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace battle {

void tankListProp::Reflect(engine::StructBuilder<tankListProp>& b) {
  b.field("spawnerScript", &tankListProp::spawnerScript)
      .field("hpText", &tankListProp::hpText)
      .field("killsText", &tankListProp::killsText)
      .field("killedText", &tankListProp::killedText);
}

void Tank_List_CS::Reflect(engine::TypeBuilder<Tank_List_CS>& t) {
  t.field("thisCanvas", &Tank_List_CS::thisCanvas)
      .field("friendNameText", &Tank_List_CS::friendNameText)
      .field("friendCostText", &Tank_List_CS::friendCostText)
      .field("friendAPText", &Tank_List_CS::friendAPText)
      .field("friendHPText", &Tank_List_CS::friendHPText)
      .field("friendKillsText", &Tank_List_CS::friendKillsText)
      .field("friendKilledText", &Tank_List_CS::friendKilledText)
      .field("enemyNameText", &Tank_List_CS::enemyNameText)
      .field("enemyCostText", &Tank_List_CS::enemyCostText)
      .field("enemyAPText", &Tank_List_CS::enemyAPText)
      .field("enemyHPText", &Tank_List_CS::enemyHPText)
      .field("enemyKillsText", &Tank_List_CS::enemyKillsText)
      .field("enemyKilledText", &Tank_List_CS::enemyKilledText)
      .field("viewports", &Tank_List_CS::viewports)
      .field("friendTankList", &Tank_List_CS::friendTankList)
      .field("enemyTankList", &Tank_List_CS::enemyTankList)
      .field("forceToDisplay", &Tank_List_CS::forceToDisplay);
}

Tank_List_Columns Tank_List_CS::FriendColumns() const {
  return {friendNameText, friendCostText, friendAPText, friendHPText, friendKillsText, friendKilledText};
}

Tank_List_Columns Tank_List_CS::EnemyColumns() const {
  return {enemyNameText, enemyCostText, enemyAPText, enemyHPText, enemyKillsText, enemyKilledText};
}

void Tank_List_CS::Awake() {
  Show(false);
  // Stretch each viewport to its parent's top-right corner before the first layout.
  for (auto& viewport : viewports)
    if (viewport) viewport->anchorMax = {1, 1};
}

void Tank_List_CS::OnEnable() {
  engine::Ref<Tank_List_CS> self = this;
  // The handler captures a Ref and tests it at each call. Who drives the list is decided when the
  // battle ends, not on subscribing.
  stateToken_ = Game_Controller_CS::GameStateChanged.Add([self](Veltro::GameState now, Veltro::GameState) {
    if (Tank_List_CS* list = self.get(); list && now == Veltro::GameState::GameOver && !list->Driven_By_Controller())
      list->StartRoutine(list->Display_Timer(kEndDisplaySeconds));
  });
}

void Tank_List_CS::OnDisable() { Game_Controller_CS::GameStateChanged.Remove(stateToken_); }

void Tank_List_CS::Start() {
  if (engine::GameObject::FindWithTag("GameController") && !Driven_By_Controller()) StartRoutine(Opening_Display());
  const Tank_List_Columns friends = FriendColumns(), enemies = EnemyColumns();
  // Rows are copied from the template cells, so this must run before the templates are destroyed.
  Build_Tank_Rows<tankListProp, Spawner_CS>(friendTankList, enemyTankList, friends, enemies, thisCanvas.get());
  Destroy_List_Templates(friends);
  Destroy_List_Templates(enemies);
}

void Tank_List_CS::Update() {
  if (!closed_ && engine::CurrentInput().GetButtonDown("List")) {
    // The toggle reads the canvas, not forceToDisplay, so a press during a timed display closes
    // the panel and the timer's end leaves it closed.
    const bool visible = !(thisCanvas && thisCanvas->enabled());
    Show(visible);
    forceToDisplay = visible;
  }
  if (thisCanvas && thisCanvas->enabled()) {
    Refresh_Tank_Rows(friendTankList);
    Refresh_Tank_Rows(enemyTankList);
  }
}

engine::Routine Tank_List_CS::Display_Timer(float seconds) {
  Show(true);
  co_await engine::WaitForSeconds{seconds};
  // A panel the player opened stays open; one we opened closes.
  Show(forceToDisplay);
}

// Also false when there is no tagged object or it has no controller component, which is why Start
// tests for the tag itself.
bool Tank_List_CS::Driven_By_Controller() const {
  const engine::GameObject* tagged = engine::GameObject::FindWithTag("GameController");
  const auto* controller = tagged ? tagged->GetComponent<Game_Controller_CS>() : nullptr;
  return controller && controller->tankListScript.get() == this;
}

// The panel opens 2 s after the start and falls back to the player's choice at 4 s; if List was
// pressed at 1 s, it stays open.
engine::Routine Tank_List_CS::Opening_Display() {
  co_await engine::WaitForSeconds{kOpeningDelaySeconds};
  co_await Display_Timer(kOpeningDisplaySeconds);
}

void Tank_List_CS::Close() {
  closed_ = true;
  forceToDisplay = false;
  Show(false);
}

void Tank_List_CS::Show(bool visible) {
  // Once closed, a request to show becomes a hide, so a timer still waiting cannot bring the panel
  // back.
  if (thisCanvas) thisCanvas->SetEnabled(visible && !closed_);
}

}  // namespace battle
