#include "battle/tank_list_cs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/game_controller_cs.h"
#include "battle/spawner_cs.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace battle {

void tankListProp::Reflect(engine::StructBuilder<tankListProp>& b) {
  b.field("spawnerScript", &tankListProp::spawnerScript)
      .field("hpText", &tankListProp::hpText)
      .field("killsText", &tankListProp::killsText)
      .field("killedText", &tankListProp::killedText);
}

std::string ListNumber(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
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

Tank_List_CS::Columns Tank_List_CS::FriendColumns() const {
  return {friendNameText, friendCostText, friendAPText, friendHPText, friendKillsText, friendKilledText};
}

Tank_List_CS::Columns Tank_List_CS::EnemyColumns() const {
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
  stateToken_ = Game_Controller_CS::GameStateChanged.Add([self](Veltro::GameState now, Veltro::GameState) {
    if (Tank_List_CS* list = self.get(); list && now == Veltro::GameState::GameOver && !list->Driven_By_Controller())
      list->StartRoutine(list->Display_Timer(kEndDisplaySeconds));
  });
}

void Tank_List_CS::OnDisable() { Game_Controller_CS::GameStateChanged.Remove(stateToken_); }

void Tank_List_CS::Start() {
  if (engine::GameObject::FindWithTag("GameController") && !Driven_By_Controller()) StartRoutine(Opening_Display());
  Build_Lists();
  const Columns friends = FriendColumns(), enemies = EnemyColumns();
  for (const Columns* c : {&friends, &enemies})
    for (const auto* cell : {&c->name, &c->cost, &c->ap, &c->hp, &c->kills, &c->killed})
      if (*cell) engine::Destroy(&(*cell)->gameObject());
}

void Tank_List_CS::Build_Lists() {
  for (Spawner_CS* spawner : engine::FindObjectsOfType<Spawner_CS>()) {
    tankListProp row;
    row.spawnerScript = spawner;
    (spawner->relationship == 0 ? friendTankList : enemyTankList).push_back(row);
  }
  const auto bySibling = [](const tankListProp& a, const tankListProp& b) {
    return a.spawnerScript->transform().GetSiblingIndex() < b.spawnerScript->transform().GetSiblingIndex();
  };
  std::stable_sort(friendTankList.begin(), friendTankList.end(), bySibling);
  std::stable_sort(enemyTankList.begin(), enemyTankList.end(), bySibling);
  Fill_Rows(friendTankList, FriendColumns());
  Fill_Rows(enemyTankList, EnemyColumns());
}

void Tank_List_CS::Fill_Rows(std::vector<tankListProp>& rows, const Columns& cells) {
  for (int i = 0; i < int(rows.size()); ++i) {
    tankListProp& row = rows[i];
    const Spawner_CS& s = *row.spawnerScript;
    Duplicate_Text(cells.name, i, s.gameObject().name());
    Duplicate_Text(cells.cost, i, std::to_string(s.killCount));
    Duplicate_Text(cells.ap, i, ListNumber(s.attackForce));
    row.hpText = Duplicate_Text(cells.hp, i, ListNumber(s.durability));
    row.killsText = Duplicate_Text(cells.kills, i, std::to_string(s.scoreKills));
    row.killedText = Duplicate_Text(cells.killed, i, std::to_string(s.scoreKilled));
  }
}

engine::Text* Tank_List_CS::Duplicate_Text(const engine::Ref<engine::Text>& cell, int row, const std::string& text) {
  if (!cell) return nullptr;
  engine::Transform& place = cell->transform();
  auto* rect = cell->gameObject().GetComponent<engine::RectTransform>();
  const float height = rect ? rect->rect().height : 0.0f;
  const float scale = thisCanvas ? thisCanvas->scaleFactor() : 1.0f;
  const engine::Vector3 p = place.position();
  engine::GameObject* copy = engine::Instantiate(cell->gameObject(), {p.x, p.y - height * float(row) * scale, p.z},
                                                 place.rotation(), place.parent());
  auto* copyText = copy ? copy->GetComponent<engine::Text>() : nullptr;
  if (!copyText) return nullptr;
  copyText->text = text;
  copy->SetActive(true);
  copyText->SetEnabled(true);
  // The content area grows to hold every row so far.
  if (engine::Transform* parent = place.parent())
    if (auto* content = parent->gameObject().GetComponent<engine::RectTransform>())
      content->sizeDelta.y = height * float(row + 1);
  return copyText;
}

void Tank_List_CS::Update() {
  if (engine::CurrentInput().GetButtonDown("List")) {
    const bool visible = !(thisCanvas && thisCanvas->enabled());
    Show(visible);
    forceToDisplay = visible;
  }
  if (thisCanvas && thisCanvas->enabled()) {
    Refresh(friendTankList);
    Refresh(enemyTankList);
  }
}

void Tank_List_CS::Refresh(std::vector<tankListProp>& rows) {
  for (tankListProp& row : rows) {
    const Spawner_CS* s = row.spawnerScript.get();
    if (!s) continue;
    if (row.hpText)
      row.hpText->text = ListNumber(std::ceil(s->currentDurability)) + " / " + ListNumber(s->durability);
    if (row.killsText) row.killsText->text = std::to_string(s->scoreKills);
    if (row.killedText) row.killedText->text = std::to_string(s->scoreKilled);
  }
}

engine::Routine Tank_List_CS::Display_Timer(float seconds) {
  Show(true);
  co_await engine::WaitForSeconds{seconds};
  // A panel the player opened stays open; one we opened closes.
  Show(forceToDisplay);
}

bool Tank_List_CS::Driven_By_Controller() const {
  const engine::GameObject* tagged = engine::GameObject::FindWithTag("GameController");
  const auto* controller = tagged ? tagged->GetComponent<Game_Controller_CS>() : nullptr;
  return controller && controller->tankListScript.get() == this;
}

engine::Routine Tank_List_CS::Opening_Display() {
  co_await engine::WaitForSeconds{kOpeningDelaySeconds};
  co_await Display_Timer(kOpeningDisplaySeconds);
}

void Tank_List_CS::Show(bool visible) {
  if (thisCanvas) thisCanvas->SetEnabled(visible);
}

}  // namespace battle
