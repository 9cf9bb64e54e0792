// Result_Screen_CS: the battle's closing screen. At the mission's end the
// controller hands it the result; while the tank list shows, a Results button
// skips the wait; then it shows the result with the player slot's kills, hits
// and damage dealt, over Retry and Menu buttons the scene wires up; the tank
// list closes then, so the result shows alone.
#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_builder.h"
#include "platform/math/color.h"

namespace engine {
class Canvas;
class GameObject;
class Text;
}  // namespace engine

namespace battle {

class Result_Screen_CS : public engine::Component {
 public:
  engine::Ref<engine::Canvas> thisCanvas;
  engine::Ref<engine::GameObject> resultsButton;  // shown until the result is
  engine::Ref<engine::GameObject> resultPanel;
  engine::Ref<engine::Text> resultText, killsText, hitsText, damageText;
  bool isShown = false;

  static void Reflect(engine::TypeBuilder<Result_Screen_CS>& t);

  void Awake() override;

  // The mission has ended with `result`: the result follows after `waitSeconds` of game time.
  void Open(const std::string& result, engine::Color color, float waitSeconds);
  // The Results button: the result at once.
  void Show_Result();

 private:
  engine::Routine Wait_Then_Show(float seconds);
};

}  // namespace battle
