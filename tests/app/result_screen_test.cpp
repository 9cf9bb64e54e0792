// The battle's result screen, used as a player uses it: after a won or a lost mission it shows the
// result and the player slot's kills, hits and damage dealt; Retry restarts the battle and Menu
// opens the menu, by finger or key. The player's shells are real shells of the player's slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "battle/ai_control_cs.h"
#include "battle/game_controller_cs.h"
#include "battle/result_screen_cs.h"
#include "battle/spawner_cs.h"
#include "battle/tank_list_cs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"
#include "tests/support/game_session.h"
#include "tests/support/source_root.h"
#include "vehicle/bullet_nav_cs.h"
#include "vehicle/damage_control_cs.h"
#include "vehicle/fire_spawn_cs.h"

namespace {

using engine::GameObject;

class ResultScreen : public ::testing::Test {
 protected:
  void SetUp() override { Open({}); }

  void Open(const std::string& inputScript) {
    testsupport::SessionOptions o;
    o.scene = "battle";
    o.inputScript = inputScript;
    std::string error;
    session_ = testsupport::GameSession::Open(o, error);
    ASSERT_TRUE(session_) << error;
    session_->Seconds(5.5);  // past every tank's first five seconds
    Find();
  }

  void Find() {
    controller_ = engine::FindObjectOfType<battle::Game_Controller_CS>();
    screen_ = engine::FindObjectOfType<battle::Result_Screen_CS>();
    player_ = enemyA_ = enemyB_ = nullptr;  // a reopened battle has new slots
    for (battle::Spawner_CS* s : engine::FindObjectsOfType<battle::Spawner_CS>()) {
      if (s->isPlayer) player_ = s;
      else if (s->relationship == 1 && s->currentTank) (enemyA_ ? enemyB_ : enemyA_) = s;
    }
    ASSERT_TRUE(controller_ && screen_ && player_ && enemyA_ && enemyB_);
  }

  vehicle::Damage_Control_CS* Damage(battle::Spawner_CS* slot) {
    return slot->currentTank ? slot->currentTank->GetComponent<vehicle::Damage_Control_CS>() : nullptr;
  }

  // A shell of the shooter's slot (the player's unless named) dropped onto the slot's tank from
  // above; returns the durability it took.
  float Shoot(battle::Spawner_CS* slot, float attackForce, battle::Spawner_CS* shooter = nullptr) {
    if (!shooter) shooter = player_;
    vehicle::Damage_Control_CS* target = Damage(slot);
    EXPECT_TRUE(target && target->bodyTransform);
    if (!target || !target->bodyTransform) return 0;
    const float before = target->durability;
    // Held as the game holds it: the shot may remove the part.
    const engine::Ref<vehicle::Damage_Control_CS> still = target;
    auto* muzzle = shooter->currentTank->GetComponentInChildren<vehicle::Fire_Spawn_CS>();
    GameObject* shell = engine::Instantiate(muzzle->bulletPrefab, target->bodyTransform->position() + engine::Vector3(0, 8, 0),
                                            engine::Quaternion::LookRotation(engine::Vector3::down()));
    auto* nav = shell->GetComponent<vehicle::Bullet_Nav_CS>();
    nav->attackForce = attackForce;
    nav->spawnerScript = shooter;
    shell->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vector3(0, -150, 0));
    session_->Seconds(0.3);
    return before - (still ? still->durability : 0);
  }

  // A finger's tap on the middle of the element at `path`, lifted the frame after.
  void Tap(const std::string& path) {
    GameObject* o = GameObject::FindPath(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path;
    const engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
    engine::CurrentInput().TouchBegin(4, {r.x + r.width / 2, r.y + r.height / 2});
    session_->Frame();
    engine::CurrentInput().TouchEnd(4);
    session_->Frames(2);
  }

  void Key(const std::string& key) {
    engine::CurrentInput().SetKey(key, true);
    session_->Frame();
    engine::CurrentInput().SetKey(key, false);
    session_->Frames(2);
  }

  bool Shown(const char* path) {
    const GameObject* o = GameObject::FindPath(path);
    return o && o->activeInHierarchy() && screen_->thisCanvas->isActiveAndEnabled();
  }

  std::string Line(const engine::Ref<engine::Text>& text) { return text ? text->text : "(none)"; }

  void ExpectFigures(const std::string& result, int kills, int hits, float damage) {
    EXPECT_TRUE(Shown("/Result_Canvas/Result_Panel"));
    EXPECT_FALSE(Shown("/Result_Canvas/Results_Button"));
    EXPECT_EQ(Line(screen_->resultText), result);
    EXPECT_EQ(Line(screen_->killsText), "Kills  " + std::to_string(kills));
    EXPECT_EQ(Line(screen_->hitsText), "Hits  " + std::to_string(hits));
    EXPECT_EQ(Line(screen_->damageText), "Damage dealt  " + std::to_string(std::lround(damage)));
  }

  std::unique_ptr<testsupport::GameSession> session_;
  battle::Game_Controller_CS* controller_ = nullptr;
  battle::Result_Screen_CS* screen_ = nullptr;
  battle::Spawner_CS* player_ = nullptr;
  battle::Spawner_CS* enemyA_ = nullptr;
  battle::Spawner_CS* enemyB_ = nullptr;
};

TEST_F(ResultScreen, AWonMissionShowsItsFiguresAfterTheTankListAndRetryRestarts) {
  // Before the end the screen's keys do nothing.
  Key("N");
  Key("M");
  session_->Seconds(1.2);
  EXPECT_EQ(session_->engine().activeSceneName(), "battle");
  EXPECT_FALSE(screen_->isShown);
  controller_->requiredKillCount = 2;
  const float fullA = Damage(enemyA_)->durability, fullB = Damage(enemyB_)->durability;
  const float partial = Shoot(enemyA_, 40);
  EXPECT_GT(partial, 0);
  EXPECT_LT(partial, fullA);
  Shoot(enemyA_, 1e6f);  // the rest of it, and no more
  EXPECT_FALSE(Shown("/Result_Canvas/Results_Button"));
  Shoot(enemyB_, 1e6f);
  ASSERT_TRUE(controller_->isFinished);
  EXPECT_TRUE(Shown("/Result_Canvas/Results_Button"));
  EXPECT_FALSE(Shown("/Result_Canvas/Result_Panel"));
  EXPECT_EQ(player_->scoreHits, 3);
  EXPECT_FLOAT_EQ(player_->scoreDamage, fullA + fullB);

  session_->Seconds(29);  // the tank list's time
  EXPECT_FALSE(Shown("/Result_Canvas/Result_Panel"));
  session_->Seconds(1.5);
  ExpectFigures(controller_->clearString, 2, 3, fullA + fullB);

  Tap("/Result_Canvas/Result_Panel/Retry_Button");
  session_->Frames(2);
  EXPECT_EQ(session_->engine().activeSceneName(), "battle");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  Find();
  EXPECT_FALSE(controller_->isFinished);
  EXPECT_FALSE(screen_->thisCanvas->isActiveAndEnabled());
  EXPECT_EQ(player_->scoreHits, 0);
}

TEST_F(ResultScreen, ALostMissionShowsItsFiguresAtOnceByTheButtonAndMenuOpensTheMenu) {
  controller_->requiredKillCount = 1;
  const float dealt = Shoot(enemyA_, 40);
  EXPECT_GT(dealt, 0);
  Damage(player_)->Start_Destroying();
  session_->Frames(2);
  ASSERT_TRUE(controller_->isFinished);
  Tap("/Result_Canvas/Results_Button");
  ExpectFigures(controller_->failedString, 0, 1, dealt);

  // The pause (P on a keyboard) may be on; the menu still opens, on game time restored.
  controller_->Pause();
  Key("M");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  session_->Seconds(1.5);
  EXPECT_EQ(session_->engine().activeSceneName(), "menu");
}

// The result reads on the dark backdrop in the side's colour: light letters of its hue, outlined
// in the pure colour (pure blue letters were all but invisible). Won by a shell, lost by DESTRUCT.
TEST_F(ResultScreen, TheResultReadsLightInItsSidesColour) {
  for (const bool won : {true, false}) {
    if (!won) Open({});
    controller_->requiredKillCount = 1;
    if (won) Shoot(enemyA_, 1e6f);
    else Tap("/Touch_Controls/Destruct");
    session_->Frames(2);
    ASSERT_TRUE(controller_->isFinished) << won;
    Tap("/Result_Canvas/Results_Button");
    ASSERT_TRUE(Shown("/Result_Canvas/Result_Panel")) << won;
    EXPECT_EQ(Line(screen_->resultText), won ? controller_->clearString : controller_->failedString);
    const engine::Color side = won ? controller_->friendColor : controller_->enemyColor;
    const engine::Color letters = screen_->resultText->color;
    EXPECT_GE(std::min({letters.r, letters.g, letters.b}), 0.5f) << won << ": dark letters";
    EXPECT_GT(won ? letters.b - letters.r : letters.r - letters.b, 0.2f) << won << ": the side's hue";
    const auto* outline = screen_->resultText->GetComponent<engine::Outline>();
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->effectColor, side) << won;
  }
}

// The result shows alone: the tank list, which the mission's end shows for its 30 s and which the
// player kept open with LIST, goes when the result comes (after the 30 s, or at once by Results),
// and LIST at the result screen does not bring it back under the backdrop.
TEST_F(ResultScreen, TheResultShowsWithoutTheTankListUnderIt) {
  for (const bool byButton : {false, true}) {
    if (byButton) Open({});
    controller_->requiredKillCount = 1;
    Shoot(enemyA_, 1e6f);
    ASSERT_TRUE(controller_->isFinished) << byButton;
    auto* list = engine::FindObjectOfType<battle::Tank_List_CS>();
    ASSERT_TRUE(list && list->thisCanvas) << byButton;
    const auto listShown = [&] { return list->thisCanvas->isActiveAndEnabled(); };
    EXPECT_TRUE(listShown()) << byButton << ": the mission's end shows the list";
    Tap("/Touch_Controls/List");  // closes the end's display
    Tap("/Touch_Controls/List");  // and opens it again, the player's now
    ASSERT_TRUE(listShown() && list->forceToDisplay) << byButton;
    if (byButton) Tap("/Result_Canvas/Results_Button");
    else session_->Seconds(30.5);
    ASSERT_TRUE(Shown("/Result_Canvas/Result_Panel")) << byButton;
    EXPECT_FALSE(listShown()) << byButton << ": the list stays drawn under the result";
    Tap("/Touch_Controls/List");
    session_->Seconds(1);
    EXPECT_FALSE(listShown()) << byButton << ": LIST brought the list back under the result";
    EXPECT_TRUE(Shown("/Result_Canvas/Result_Panel/Retry_Button")) << byButton;
  }
}

// A real defeat: the player's tank self-destructs by DESTRUCT each time it is back while the AI
// tanks fight, until the friendly side has lost the goal. From then on nobody fires, and a shell
// still landing credits nothing: the list and the result show the figures of the end.
class ResultScreenAfterDefeat : public ResultScreen {
 protected:
  void SetUp() override {
    std::ifstream file(testsupport::SourceRoot() + "/content/scripts/battle_defeat.txt");
    std::stringstream script;
    script << file.rdbuf();
    ASSERT_FALSE(script.str().empty());
    Open(script.str());
    for (int frame = 0; frame < 200 * 60 && !controller_->isFinished; ++frame) session_->Frame();
    ASSERT_TRUE(controller_->isFinished);
    ASSERT_GE(controller_->friendKilledCount, controller_->requiredKillCount);
    // Two enemy tanks still in play, one to shoot at the other.
    enemyA_ = enemyB_ = nullptr;
    for (battle::Spawner_CS* s : engine::FindObjectsOfType<battle::Spawner_CS>())
      if (s->relationship == 1 && s->currentTank && !s->currentTank->CompareTag("Finish")) (enemyA_ ? enemyB_ : enemyA_) = s;
    ASSERT_TRUE(enemyA_ && enemyB_);
  }

  struct Figures {
    int kills, killed, hits;
    float damage;
    bool operator==(const Figures&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const Figures& f) {
      return o << f.kills << " kills, " << f.killed << " killed, " << f.hits << " hits, " << f.damage << " damage";
    }
  };
  static std::map<std::string, Figures> Slots() {
    std::map<std::string, Figures> figures;
    for (const battle::Spawner_CS* s : engine::FindObjectsOfType<battle::Spawner_CS>())
      figures[s->gameObject().name()] = {s->scoreKills, s->scoreKilled, s->scoreHits, s->scoreDamage};
    return figures;
  }
};

TEST_F(ResultScreenAfterDefeat, NobodyFiresAfterTheEndAndTheResultShowsTheFiguresOfTheEnd) {
  const auto atTheEnd = Slots();
  const int playerKills = player_->scoreKills, playerHits = player_->scoreHits;
  const float playerDamage = player_->scoreDamage;
  for (const battle::AI_Control_CS* brain : engine::FindObjectsOfType<battle::AI_Control_CS>())
    EXPECT_TRUE(brain->noAttack) << brain->gameObject().name();
  // Shells fired before the end live at most their lifetime (and a tank just back from its
  // spawner takes no damage for its first seconds).
  session_->Seconds(6);
  // A shell still flying after the end lands: it does its damage but is credited to nobody.
  EXPECT_GT(Shoot(enemyB_, 40, enemyA_), 0);
  // None is fired after the end.
  int shellFrames = 0;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    session_->Frame();
    if (!engine::FindObjectsOfType<vehicle::Bullet_Nav_CS>().empty()) ++shellFrames;
  }
  EXPECT_EQ(shellFrames, 0);
  EXPECT_EQ(Slots(), atTheEnd);
  Tap("/Result_Canvas/Results_Button");
  ExpectFigures(controller_->failedString, playerKills, playerHits, playerDamage);
}

}  // namespace
