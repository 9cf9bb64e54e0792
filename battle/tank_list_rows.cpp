/*
 * Makes the table cells by cloning a template cell per row and column, and removes the templates
 * afterwards. The row builder keeps the returned text pointers for the live columns.
 */
#include "battle/tank_list_rows.h"

#include <charconv>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace battle {

std::string ListNumber(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminator, so the end pointer bounds the string.
  return std::string(buffer, result.ptr);
}

engine::Text* Duplicate_List_Text(const engine::Ref<engine::Text>& cell, int row, const std::string& text,
                                  const engine::Canvas* canvas) {
  if (!cell) return nullptr;
  engine::Transform& place = cell->transform();
  auto* rect = cell->gameObject().GetComponent<engine::RectTransform>();
  const float height = rect ? rect->rect().height : 0.0f;
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const engine::Vector3 p = place.position();
  // Height is in canvas units and position in world units, hence the scale: height 30, row 2 and
  // scale 1.5 put the copy 90 lower. The content height below stays unscaled, 30 * 3 = 90.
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

void Destroy_List_Templates(const Tank_List_Columns& cells) {
  for (const auto* cell : {&cells.name, &cells.cost, &cells.ap, &cells.hp, &cells.kills, &cells.killed})
    if (*cell) engine::Destroy(&(*cell)->gameObject());
}

}  // namespace battle
