#include "battle/result_screen_cs.h"

#include <cmath>

#include "battle/spawner_cs.h"
#include "battle/tank_list_cs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"

namespace battle {

namespace {

// The slot the player's tanks come from; none in a scene that places the player's tank itself.
const Spawner_CS* Player_Slot() {
  for (const Spawner_CS* spawner : engine::FindObjectsOfType<Spawner_CS>())
    if (spawner->isPlayer) return spawner;
  return nullptr;
}

void Write(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

void Result_Screen_CS::Reflect(engine::TypeBuilder<Result_Screen_CS>& t) {
  t.field("thisCanvas", &Result_Screen_CS::thisCanvas)
      .field("resultsButton", &Result_Screen_CS::resultsButton)
      .field("resultPanel", &Result_Screen_CS::resultPanel)
      .field("resultText", &Result_Screen_CS::resultText)
      .field("killsText", &Result_Screen_CS::killsText)
      .field("hitsText", &Result_Screen_CS::hitsText)
      .field("damageText", &Result_Screen_CS::damageText)
      .field("isShown", &Result_Screen_CS::isShown)
      .message("Show_Result", &Result_Screen_CS::Show_Result);
}

void Result_Screen_CS::Awake() {
  if (thisCanvas) thisCanvas->SetEnabled(false);
  if (resultPanel) resultPanel->SetActive(false);
}

void Result_Screen_CS::Open(const std::string& result, engine::Color color, float waitSeconds) {
  if (resultText) {
    resultText->text = result;
    // The side's colour, lightened for the letters and pure for their outline: letters in pure
    // blue could hardly be read on the dark backdrop.
    resultText->color = engine::Color::Lerp(color, {1, 1, 1, color.a}, 0.6f);
    if (auto* outline = resultText->GetComponent<engine::Outline>()) outline->effectColor = color;
  }
  if (thisCanvas) thisCanvas->SetEnabled(true);
  if (resultsButton) resultsButton->SetActive(true);
  StartRoutine(Wait_Then_Show(waitSeconds));
}

void Result_Screen_CS::Show_Result() {
  if (isShown) return;
  isShown = true;
  // Read now rather than at the mission's end: the shell that ends it credits its kill just after.
  const Spawner_CS* slot = Player_Slot();
  Write(killsText.get(), "Kills  " + std::to_string(slot ? slot->scoreKills : 0));
  Write(hitsText.get(), "Hits  " + std::to_string(slot ? slot->scoreHits : 0));
  Write(damageText.get(), "Damage dealt  " + std::to_string(std::lround(slot ? slot->scoreDamage : 0.0f)));
  if (resultsButton) resultsButton->SetActive(false);
  // The result alone: the tank list would otherwise stay drawn, dimmed, under its backdrop.
  for (Tank_List_CS* list : engine::FindObjectsOfType<Tank_List_CS>()) list->Close();
  if (resultPanel) resultPanel->SetActive(true);
  if (thisCanvas) thisCanvas->SetEnabled(true);
}

engine::Routine Result_Screen_CS::Wait_Then_Show(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  Show_Result();
}

}  // namespace battle
