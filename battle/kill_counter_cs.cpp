/*
 * Shows the goal, both scores and a bar for each side, fed in one of two ways. A controller that
 * refers to this counter calls Update_KillCounter itself, and Start then drops controller_ so
 * LateUpdate stays idle; otherwise LateUpdate compares the controller's counts with those last
 * shown. Either way the bars move through Bar_Effect.
 */
#include "battle/kill_counter_cs.h"

#include <string>

#include "battle/game_controller_cs.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace battle {

void KillCounter_CS::Reflect(engine::TypeBuilder<KillCounter_CS>& t) {
  t.field("barFriend", &KillCounter_CS::barFriend)
      .field("barEnemy", &KillCounter_CS::barEnemy)
      .field("textGoal", &KillCounter_CS::textGoal)
      .field("textFriend", &KillCounter_CS::textFriend)
      .field("textEnemy", &KillCounter_CS::textEnemy)
      .field("duration", &KillCounter_CS::duration)
      .field("alpha", &KillCounter_CS::alpha)
      .field("effectCountFriend", &KillCounter_CS::effectCountFriend)
      .field("effectCountEnemy", &KillCounter_CS::effectCountEnemy);
}

void KillCounter_CS::Awake() {
  if (barFriend) barFriend->fillAmount = 0;
  if (barEnemy) barEnemy->fillAmount = 0;
}

void KillCounter_CS::Start() {
  if (engine::GameObject* tagged = engine::GameObject::FindWithTag("GameController"))
    controller_ = tagged->GetComponent<Game_Controller_CS>();
  // A controller that holds this counter reports every change itself.
  if (controller_ && controller_->killCounterScript.get() == this) controller_ = nullptr;
  // If something was already displayed, writing zeros would wipe it.
  if (!controller_ || shown_) return;
  Update_KillCounter(true, controller_->requiredKillCount, 0, 0);
  Update_KillCounter(false, controller_->requiredKillCount, 0, 0);
}

void KillCounter_CS::LateUpdate() {
  if (!controller_) return;
  // A team's score is what the other team has lost.
  const int friendScore = controller_->enemyKilledCount;
  const int enemyScore = controller_->friendKilledCount;
  const int goal = controller_->requiredKillCount;
  if (enemyScore != shownEnemy_) Update_KillCounter(true, goal, friendScore, enemyScore);
  if (friendScore != shownFriend_) Update_KillCounter(false, goal, friendScore, enemyScore);
}

// isFriend names the side that lost, so the other side's bar moves: a friendly loss animates
// barEnemy. The texts are refreshed whichever side it is. With goal 3 and countEnemy 1, that bar
// heads for a third.
void KillCounter_CS::Update_KillCounter(bool isFriend, int goal, int countFriend, int countEnemy) {
  shown_ = true;
  shownFriend_ = countFriend;
  shownEnemy_ = countEnemy;
  if (textGoal) textGoal->text = std::to_string(goal);
  if (textFriend) textFriend->text = std::to_string(countFriend);
  if (textEnemy) textEnemy->text = std::to_string(countEnemy);
  // A goal of 0 would divide by zero: such a bar simply shows full.
  const auto share = [goal](int count) { return goal != 0 ? float(count) / float(goal) : 1.0f; };
  if (isFriend) StartRoutine(Bar_Effect(barEnemy, share(countEnemy), effectCountEnemy));
  else StartRoutine(Bar_Effect(barFriend, share(countFriend), effectCountFriend));
}

// Sweeps a bar from full to target while its opacity goes from 1 to alpha. effectCount refers to
// the bar's own counter, and the number drawn from it marks this run, letting a running effect
// notice a newer one.
engine::Routine KillCounter_CS::Bar_Effect(engine::Ref<engine::Image> bar, float target, int& effectCount) {
  const int number = ++effectCount;
  if (!bar) co_return;
  engine::Color color = bar->color;
  float elapsed = 0;
  while (elapsed < duration) {
    if (!bar) co_return;
    if (effectCount > number) {
      // A newer effect owns the bar now; leave it our value and its colour.
      bar->fillAmount = target;
      co_return;
    }
    // Halfway through, t is 0.5, so a target of 0.5 gives a fill of 0.75.
    const float t = elapsed / duration;
    bar->fillAmount = engine::Mathf::Lerp(1, target, t);
    color.a = engine::Mathf::Lerp(1, alpha, t);
    bar->color = color;
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (!bar) co_return;
  // The last step in the loop has t below 1, so the exact target is written here. With a duration
  // of 0 or less the loop is skipped and the bar jumps straight to it.
  bar->fillAmount = target;
  bar->color = color;
  effectCount = 0;
}

}  // namespace battle
