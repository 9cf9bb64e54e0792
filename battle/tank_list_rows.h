// The rows of the tank list, shared by the single-player list and its networked
// twin: one row per spawner slot, copied from the first row's cells, with the
// three live cells refreshed while the panel is open. Row is the twin's row
// record (spawnerScript, hpText, killsText, killedText); Spawner its slot type.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace engine {
class Canvas;
}

namespace battle {

// Integers as decimal, other values in the shortest form that reads back the same (2.5, 100).
std::string ListNumber(float value);

// The first row's cell of each column of one team's table.
struct Tank_List_Columns {
  engine::Ref<engine::Text> name, cost, ap, hp, kills, killed;
};

// A copy of cell for row `row`, one cell height lower per row, showing text;
// the content area grows to hold it. Null when there is no cell.
engine::Text* Duplicate_List_Text(const engine::Ref<engine::Text>& cell, int row, const std::string& text,
                                  const engine::Canvas* canvas);

// Destroys the template cells once the rows are made of them.
void Destroy_List_Templates(const Tank_List_Columns& cells);

// Every spawner of the scene, relationship 0 in the friend table and any other
// in the enemy table, each in sibling order.
template <class Row, class Spawner>
void Build_Tank_Rows(std::vector<Row>& friends, std::vector<Row>& enemies, const Tank_List_Columns& friendCells,
                     const Tank_List_Columns& enemyCells, const engine::Canvas* canvas) {
  for (Spawner* spawner : engine::FindObjectsOfType<Spawner>()) {
    Row row;
    row.spawnerScript = spawner;
    (spawner->relationship == 0 ? friends : enemies).push_back(row);
  }
  const auto bySibling = [](const Row& a, const Row& b) {
    return a.spawnerScript->transform().GetSiblingIndex() < b.spawnerScript->transform().GetSiblingIndex();
  };
  const auto fill = [canvas](std::vector<Row>& rows, const Tank_List_Columns& cells) {
    for (int i = 0; i < int(rows.size()); ++i) {
      Row& row = rows[i];
      const Spawner& s = *row.spawnerScript;
      Duplicate_List_Text(cells.name, i, s.gameObject().name(), canvas);
      Duplicate_List_Text(cells.cost, i, std::to_string(s.killCount), canvas);
      Duplicate_List_Text(cells.ap, i, ListNumber(s.attackForce), canvas);
      row.hpText = Duplicate_List_Text(cells.hp, i, ListNumber(s.durability), canvas);
      row.killsText = Duplicate_List_Text(cells.kills, i, std::to_string(s.scoreKills), canvas);
      row.killedText = Duplicate_List_Text(cells.killed, i, std::to_string(s.scoreKilled), canvas);
    }
  };
  std::stable_sort(friends.begin(), friends.end(), bySibling);
  std::stable_sort(enemies.begin(), enemies.end(), bySibling);
  fill(friends, friendCells);
  fill(enemies, enemyCells);
}

template <class Row>
void Refresh_Tank_Rows(std::vector<Row>& rows) {
  for (Row& row : rows) {
    const auto* s = row.spawnerScript.get();
    if (!s) continue;
    if (row.hpText) row.hpText->text = ListNumber(std::ceil(s->currentDurability)) + " / " + ListNumber(s->durability);
    if (row.killsText) row.killsText->text = std::to_string(s->scoreKills);
    if (row.killedText) row.killedText->text = std::to_string(s->scoreKilled);
  }
}

}  // namespace battle
