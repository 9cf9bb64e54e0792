// The tank list panel: rows built once from the spawners, kept up to date while
// shown, toggled by "List" and shown for a while by the controller.
#include <array>

#include "battle/screen_registration.h"
#include "battle/spawner_cs.h"
#include "battle/tank_list_cs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/battle_fixture.h"

namespace {

using battle::Spawner_CS;
using battle::Tank_List_CS;

// Builds a list panel by hand, with spawner slots under group objects and twelve template cells in
// their own content rectangles, then reads the resulting rows, texts and canvas state. The slots
// have to exist before the first frame after the panel wakes, because that is when the rows are
// made from them. Later frames copy slot values into the texts while the canvas is shown. The List
// key and Display_Timer both open and close that canvas, so their interplay is tested too.
constexpr float kRowHeight = 30;

class TankList : public battletest::BattleScene {
 protected:
  void SetUp() override {
    BattleScene::SetUp();
    battle::RegisterScreenComponents();
    // The canvas is on a different object from the list component, so hiding it does not stop the
    // list from reacting to the key.
    canvasObject = engine::GameObject::Create("Canvas_List");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>();
  }

  // One column: a content rectangle holding its first-row cell.
  engine::Ref<engine::Text> Column(const std::string& name, float x) {
    // Content and cell start at one row's height, so the content's growth and the row spacing can
    // both be counted in kRowHeight.
    engine::GameObject* content = engine::GameObject::Create(name + "_Content", &canvasObject->transform());
    content->AddComponent<engine::RectTransform>()->sizeDelta = {80, kRowHeight};
    engine::GameObject* cell = engine::GameObject::Create(name, &content->transform());
    cell->transform().SetPosition({x, 600, 0});
    cell->AddComponent<engine::RectTransform>()->sizeDelta = {80, kRowHeight};
    return cell->AddComponent<engine::Text>();
  }

  Spawner_CS* Slot(const std::string& name, engine::Transform* parent, int relationship) {
    auto* s = engine::GameObject::Create(name, parent)->AddComponent<Spawner_CS>();
    s->relationship = relationship;
    return s;
  }
  // The fillers come first, so a slot added afterwards gets a sibling index equal to their number:
  // three fillers put it at index 3.
  engine::Transform* Group(const std::string& name, int fillers) {
    engine::Transform& g = engine::GameObject::Create(name)->transform();
    for (int i = 0; i < fillers; ++i) engine::GameObject::Create(name + "_Filler" + std::to_string(i), &g);
    return &g;
  }

  Tank_List_CS* Panel() {
    engine::GameObject* o = engine::GameObject::Create("Tank_List");
    o->SetActive(false);
    auto* list = o->AddComponent<Tank_List_CS>();
    list->thisCanvas = canvas;
    // The order fixes the column numbers that the tests look up by name: 0 name, 1 cost, 2 AP, 3
    // HP, 4 kills, 5 killed.
    const std::array<engine::Ref<engine::Text>*, 6> friends{&list->friendNameText, &list->friendCostText,
                                                            &list->friendAPText,   &list->friendHPText,
                                                            &list->friendKillsText, &list->friendKilledText};
    const std::array<engine::Ref<engine::Text>*, 6> enemies{&list->enemyNameText, &list->enemyCostText,
                                                            &list->enemyAPText,   &list->enemyHPText,
                                                            &list->enemyKillsText, &list->enemyKilledText};
    for (int i = 0; i < 6; ++i) {
      *friends[i] = Column("Friend_Column" + std::to_string(i), 100.0f * float(i));
      *enemies[i] = Column("Enemy_Column" + std::to_string(i), 700 + 100.0f * float(i));
    }
    o->SetActive(true);
    return list;
  }

  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

TEST_F(TankList, RowsFollowTeamsAndSiblingOrder) {
  // Found in tree order Late (sibling 3) before Early (sibling 1); the list goes by sibling index.
  Spawner_CS* late = Slot("Late", Group("First_Group", 3), 0);
  Spawner_CS* early = Slot("Early", Group("Second_Group", 1), 0);
  // Relationship 2 is neither friend (0) nor the usual enemy (1), and it is listed with the
  // enemies.
  Spawner_CS* stray = Slot("Stray", Group("Third_Group", 0), 2);
  early->killCount = 2;
  early->attackForce = 2.5f;
  early->durability = 100;
  Tank_List_CS* list = Panel();
  // Activation itself hides the canvas, before a frame has run.
  EXPECT_FALSE(canvas->enabled());
  Frames(1);
  ASSERT_EQ(list->friendTankList.size(), 2u);
  EXPECT_EQ(list->friendTankList[0].spawnerScript.get(), early);
  EXPECT_EQ(list->friendTankList[1].spawnerScript.get(), late);
  ASSERT_EQ(list->enemyTankList.size(), 1u);
  EXPECT_EQ(list->enemyTankList[0].spawnerScript.get(), stray);

  // Row 0 takes the template's place, row 1 sits one row lower; the content grows.
  engine::Transform* costColumn = &engine::GameObject::Find("Friend_Column1_Content")->transform();
  // Two friendly slots give two cells; a third child would mean that the template was left behind.
  ASSERT_EQ(costColumn->childCount(), 2);  // the template cell is gone
  // The cost column shows the slot's killCount, and row 0 belongs to Early.
  EXPECT_EQ(costColumn->GetChild(0)->gameObject().GetComponent<engine::Text>()->text, "2");
  EXPECT_FLOAT_EQ(costColumn->GetChild(0)->position().y, 600);
  // Row 1 lands at 600 - 30 = 570, and two rows make the content 60 high.
  EXPECT_FLOAT_EQ(costColumn->GetChild(1)->position().y, 600 - kRowHeight);
  EXPECT_FLOAT_EQ(costColumn->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.y, 2 * kRowHeight);
  engine::Transform* apColumn = &engine::GameObject::Find("Friend_Column2_Content")->transform();
  EXPECT_EQ(apColumn->GetChild(0)->gameObject().GetComponent<engine::Text>()->text, "2.5");
  // No current durability has come from a tank, so just the slot's full value is shown.
  EXPECT_EQ(list->friendTankList[0].hpText->text, "100");
}

TEST_F(TankList, ShownListFollowsTheSlots) {
  Spawner_CS* slot = Slot("Player_Slot", Group("Friends", 0), 0);
  Tank_List_CS* list = Panel();
  Frames(1);
  // A fraction shows the rounding: 56.2 is displayed as 57, so a tank that is barely alive does
  // not read as 0.
  slot->currentDurability = 56.2f;
  slot->scoreKills = 3;
  slot->scoreKilled = 1;
  Frames(1);
  EXPECT_EQ(list->friendTankList[0].hpText->text, "100");  // hidden: not refreshed
  Tap("List");
  EXPECT_TRUE(canvas->enabled());
  EXPECT_TRUE(list->forceToDisplay);
  // The refresh comes with opening the panel; the 100 is the slot's default durability.
  EXPECT_EQ(list->friendTankList[0].hpText->text, "57 / 100");
  EXPECT_EQ(list->friendTankList[0].killsText->text, "3");
  EXPECT_EQ(list->friendTankList[0].killedText->text, "1");
}

TEST_F(TankList, PanelThePlayerOpenedStaysOpenAfterTheTimer) {
  Tank_List_CS* list = Panel();
  Frames(1);
  list->StartRoutine(list->Display_Timer(2));
  // The timer opens the canvas as soon as the routine starts, without waiting for a frame.
  EXPECT_TRUE(canvas->enabled());
  Tap("List");  // closes the opening display ...
  EXPECT_FALSE(canvas->enabled());
  Tap("List");  // ... and opens it for good
  // 2.5 s is past the timer's 2 s, so a timer that closed the panel regardless of the key would be
  // caught.
  Seconds(2.5);
  EXPECT_TRUE(canvas->enabled());
}

TEST_F(TankList, ControllerDisplayClosesAfterItsTime) {
  Tank_List_CS* list = Panel();
  Frames(1);
  list->StartRoutine(list->Display_Timer(30));
  // Checked on both sides of the limit: still open at 29.9 s, closed at 30.1 s.
  Seconds(29.9);
  EXPECT_TRUE(canvas->enabled());
  Seconds(0.2);
  EXPECT_FALSE(canvas->enabled());
}

// Whole values drop the decimal point and fractions keep just the digits they need.
TEST(TankListNumbers, ShortestForm) {
  EXPECT_EQ(battle::ListNumber(100), "100");
  EXPECT_EQ(battle::ListNumber(2.5f), "2.5");
  EXPECT_EQ(battle::ListNumber(57), "57");
}

}  // namespace
