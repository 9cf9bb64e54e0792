// The kill bars and the large message of the battle screen.
#include <cmath>
#include <limits>

#include "battle/kill_counter_cs.h"
#include "battle/message_motion_cs.h"
#include "platform/core/application.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"
#include "tests/support/battle_fixture.h"

namespace {

using battle::KillCounter_CS;
using battle::Message_Motion_CS;

// Makes a UI object with its RectTransform in place before the component under test is added.
template <class T>
T* Element(const char* name) {
  engine::GameObject* o = engine::GameObject::Create(name);
  o->AddComponent<engine::RectTransform>();
  return o->AddComponent<T>();
}

// The counter is put together on an inactive object and activated last, so that its set-up finds
// the bars and texts already assigned.
class KillBars : public battletest::BattleScene {
 protected:
  void SetUp() override {
    BattleScene::SetUp();
    friendBar = Element<engine::Image>("Bar_Friend");
    enemyBar = Element<engine::Image>("Bar_Enemy");
    engine::GameObject* o = engine::GameObject::Create("Kill_Counter");
    o->SetActive(false);
    counter = o->AddComponent<KillCounter_CS>();
    counter->barFriend = friendBar;
    counter->barEnemy = enemyBar;
    counter->textGoal = Element<engine::Text>("Goal");
    counter->textFriend = Element<engine::Text>("Friend");
    counter->textEnemy = Element<engine::Text>("Enemy");
    o->SetActive(true);
  }
  engine::Image* friendBar = nullptr;
  engine::Image* enemyBar = nullptr;
  KillCounter_CS* counter = nullptr;
};

TEST_F(KillBars, EnemyScoreFlashesTheEnemyBarDownToItsShare) {
  EXPECT_EQ(friendBar->fillAmount, 0);
  EXPECT_EQ(enemyBar->fillAmount, 0);
  // The arguments are whether the enemy side changed, the goal, the friendly count and the enemy
  // count. The enemy share is therefore 1 / 3.
  counter->Update_KillCounter(true, 3, 0, 1);
  EXPECT_EQ(counter->textGoal->text, "3");
  EXPECT_EQ(counter->textFriend->text, "0");
  EXPECT_EQ(counter->textEnemy->text, "1");
  EXPECT_EQ(enemyBar->fillAmount, 1);  // jumps to full ...
  Seconds(0.25);
  EXPECT_GT(enemyBar->fillAmount, 1.0f / 3);
  EXPECT_LT(enemyBar->fillAmount, 1);
  EXPECT_LT(enemyBar->color.a, 1);
  Seconds(0.35);
  EXPECT_FLOAT_EQ(enemyBar->fillAmount, 1.0f / 3);  // ... and settles on its share
  // The fade ends before the bar gets down to alpha, so the settled bar stays more opaque than
  // that.
  EXPECT_GT(enemyBar->color.a, counter->alpha);
  EXPECT_EQ(friendBar->fillAmount, 0);
  EXPECT_EQ(counter->effectCountEnemy, 0);
}

// A count of 0 still plays the effect: each bar jumps to 1 and then drains to 0 / 3.
TEST_F(KillBars, OpeningCallsFlashBothBarsEmptyWithinTheDuration) {
  counter->Update_KillCounter(true, 3, 0, 0);
  counter->Update_KillCounter(false, 3, 0, 0);
  EXPECT_EQ(friendBar->fillAmount, 1);
  EXPECT_EQ(enemyBar->fillAmount, 1);
  Seconds(counter->duration + 0.05);
  EXPECT_EQ(friendBar->fillAmount, 0);
  EXPECT_EQ(enemyBar->fillAmount, 0);
}

// The second call comes 0.2 s into the first effect, while that one still runs. The older routine
// has to give way without pulling the bar back to 1 / 3, and the effect count must return to 0
// once the newer one is done.
TEST_F(KillBars, ANewerEffectTakesTheBarOverAndTheOlderStopsAtItsOwnTarget) {
  counter->Update_KillCounter(true, 3, 0, 1);
  Seconds(0.2);
  // This number already includes the first effect's routine, so one more means that both exist
  // until the next frame.
  const std::size_t routines = engine().routineCount();
  counter->Update_KillCounter(true, 3, 0, 2);
  EXPECT_EQ(counter->effectCountEnemy, 2);
  EXPECT_EQ(engine().routineCount(), routines + 1);
  Frames(1);
  EXPECT_EQ(engine().routineCount(), routines);  // the older one has ended
  Seconds(0.6);
  EXPECT_FLOAT_EQ(enemyBar->fillAmount, 2.0f / 3);
  EXPECT_EQ(counter->effectCountEnemy, 0);
}

// The controller that holds the counter reports to it; the counter must not follow its counts as well.
TEST_F(KillBars, AHoldingControllerReportsEachLossOnce) {
  battle::Game_Controller_CS* controller =
      Controller([&](battle::Game_Controller_CS& c) { c.killCounterScript = counter; });
  Frames(1);
  // The count is taken after a frame and compared by difference, because the controller may have
  // started effects of its own by then. A loss reported twice would raise it by 2.
  const int before = counter->effectCountEnemy;
  controller->Update_KillCount(true, 1);
  EXPECT_EQ(counter->textEnemy->text, "1");
  Frames(2);
  EXPECT_EQ(counter->effectCountEnemy, before + 1);
}

// The share would be 0 / 0 here. The bar has to stay at 1 even after the effect has run out.
TEST_F(KillBars, ZeroGoalShowsAFullBarInsteadOfDividingByZero) {
  counter->Update_KillCounter(true, 0, 0, 0);
  Seconds(0.6);
  EXPECT_EQ(enemyBar->fillAmount, 1);
}

// No frame passes between the call and the checks, so with no duration the fill of 1 / 4 must be
// set within the call itself.
TEST_F(KillBars, ZeroDurationSetsTheFillAndLeavesTheColour) {
  counter->duration = 0;
  enemyBar->color = {1, 1, 1, 0.8f};
  counter->Update_KillCounter(true, 4, 0, 1);
  EXPECT_FLOAT_EQ(enemyBar->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(enemyBar->color.a, 0.8f);
}

// The position and width are set before the object is activated, because the motion depends on
// both: 640 is the resting place and 200 the width used in LinearX.
class LargeMessage : public battletest::BattleScene {
 protected:
  void SetUp() override {
    BattleScene::SetUp();
    engine::GameObject* o = engine::GameObject::Create("Large_Text");
    o->SetActive(false);
    o->transform().SetPosition({640, 500, 0});
    o->AddComponent<engine::RectTransform>()->sizeDelta = {200, 60};
    text = o->AddComponent<engine::Text>();
    shadow = o->AddComponent<engine::Shadow>();
    message = o->AddComponent<Message_Motion_CS>();
    o->SetActive(true);
  }
  float X() const { return text->transform().position().x; }
  // Where a linear motion over a 1280-pixel screen puts the text at this life.
  static float LinearX(float life) { return (200 + 1280) * life - 100; }

  engine::Text* text = nullptr;
  engine::Shadow* shadow = nullptr;
  Message_Motion_CS* message = nullptr;
};

TEST_F(LargeMessage, HiddenAtSetUpThenSlidesAcrossAndHides) {
  EXPECT_FALSE(text->enabled());
  message->Show_Message("Mission Start", 1, {0, 0, 1, 1});
  EXPECT_TRUE(text->enabled());
  EXPECT_EQ(text->text, "Mission Start");
  EXPECT_EQ(shadow->effectColor, (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(text->color, engine::Color::white());  // the text's own colour stays
  EXPECT_FLOAT_EQ(X(), LinearX(0));
  EXPECT_FLOAT_EQ(text->transform().position().y, 500);
  Seconds(0.5);
  // The tolerance is the way covered in a sixtieth of a second, about 24.7 pixels.
  EXPECT_NEAR(X(), LinearX(0.5f), 1480.0f / 60);
  Seconds(0.55);
  EXPECT_FALSE(text->enabled());
}

// The first message has half a second left when the second arrives. Its routine must end without
// hiding the text or moving it, while the new message starts again from the left edge.
TEST_F(LargeMessage, ALaterMessageTakesOverAfterOneFrame) {
  message->Show_Message("Got 1 pt", 1, {0, 0, 1, 1});
  Seconds(0.5);
  const float before = X();
  message->Show_Message("Mission Clear", 3, {0, 0, 1, 1});
  EXPECT_FLOAT_EQ(X(), before);  // nothing moves in the hand-over frame
  Frames(1);
  EXPECT_FLOAT_EQ(X(), LinearX(0));
  Seconds(1);  // past the end of the first message: it neither hides nor moves the text
  EXPECT_TRUE(text->enabled());
  EXPECT_EQ(text->text, "Mission Clear");
  // One second of three is a third of the life, so the text is near 1480 / 3 - 100 = 393. The
  // slower motion allows a smaller tolerance, with a pixel to spare.
  EXPECT_NEAR(X(), LinearX(1.0f / 3), 1480.0f / 180 + 1);
  Seconds(2.1);
  EXPECT_FALSE(text->enabled());
}

// The first message has moved the text away from 640, so the infinite one must put it back at
// once. It has no end of its own, and Hide_Message is what removes it.
TEST_F(LargeMessage, InfiniteMessageStaysAtItsSetUpPlaceUntilHidden) {
  message->Show_Message("Moving", 1, {1, 0, 0, 1});
  Seconds(0.3);
  message->Show_Message("Paused", std::numeric_limits<float>::infinity(), {1, 0, 0, 1});
  EXPECT_FLOAT_EQ(X(), 640);
  Seconds(5);
  EXPECT_TRUE(text->enabled());
  EXPECT_FLOAT_EQ(X(), 640);
  message->Hide_Message();
  EXPECT_FALSE(text->enabled());
}

}  // namespace
