// KillCounter_CS: the battle screen's kill goal, both teams' scores as numbers
// and as filled bars that flash when they change. Driven by the controller.
#pragma once

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_builder.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace battle {

class Game_Controller_CS;

class KillCounter_CS : public engine::Component {
 public:
  engine::Ref<engine::Image> barFriend;
  engine::Ref<engine::Image> barEnemy;
  engine::Ref<engine::Text> textGoal;
  engine::Ref<engine::Text> textFriend;
  engine::Ref<engine::Text> textEnemy;
  float duration = 0.5f;
  float alpha = 0.5f;
  int effectCountFriend = 0;
  int effectCountEnemy = 0;

  static void Reflect(engine::TypeBuilder<KillCounter_CS>& t);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // isFriend: the friendly team lost points, so the enemy bar moves.
  void Update_KillCounter(bool isFriend, int goal, int countFriend, int countEnemy);

 private:
  engine::Routine Bar_Effect(engine::Ref<engine::Image> bar, float target, int& effectCount);

  // The controller of the scene, whose counts the bars follow when it does not report them itself.
  engine::Ref<Game_Controller_CS> controller_;
  bool shown_ = false;
  int shownFriend_ = 0;
  int shownEnemy_ = 0;
};

}  // namespace battle
