// On every landscape phone shape from 4:3 to 21:9, once a scene is set up, every control and
// counter of the battle (also paused, and at the mission's end), training, golf and menu screens
// (and their popups) lies inside the screen and no two touch targets overlap; the battle's tank
// list lies over none of the touch controls. The menu and golf fit portrait windows as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/game_controller_cs.h"
#include "battle/result_screen_cs.h"
#include "battle/spawner_cs.h"
#include "battle/tank_list_cs.h"
#include "content/menu/menu_controller.h"
#include "content/menu/versus_menu.h"
#include "content/menu/versus_session_panel.h"
#include "golf/ui_manager.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/render/frame_recorder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/virtual_button.h"
#include "tests/support/game_session.h"
#include "tests/support/temp_path.h"
#include "versus/versus_game_controller_cs.h"

namespace {

using engine::GameObject;
using engine::Rect;

struct Element {
  std::string path;
  Rect rect;
};

std::string PathOf(const GameObject& o) {
  return (o.parent() ? PathOf(*o.parent()) : "") + "/" + o.name();
}

bool Drawn(const GameObject& o) {
  const auto* canvas = o.GetComponentInParent<engine::Canvas>();
  return o.activeInHierarchy() && canvas && canvas->isActiveAndEnabled();
}

// A touch target: a control that takes a finger. The open screen behind them all is none.
bool IsTouchTarget(const GameObject& o) {
  if (const auto* v = o.GetComponent<engine::VirtualButton>())
    return v->isActiveAndEnabled() && v->mode != engine::VirtualButtonMode::TapOrDrag;
  const auto* s = o.GetComponent<engine::Selectable>();
  return s && s->IsInteractable();
}

// A control or a counter: a picture or text that is not fully transparent, short of the
// overlays stretched over the whole screen (fade, warning flash, the open screen).
bool IsShown(const GameObject& o) {
  if (const auto* rt = o.GetComponent<engine::RectTransform>(); rt->anchorMin != rt->anchorMax) return false;
  std::vector<engine::Graphic*> graphics;
  o.GetComponents(graphics);
  for (const auto* g : graphics)
    if (g->isActiveAndEnabled() && g->color.a > 0) return true;
  return IsTouchTarget(o);
}

struct Screens {
  std::vector<Element> shown, targets;
};

// Everything drawn, or only what lies in one panel (a popup over a screen takes the touches it covers).
Screens Collect(const GameObject* within = nullptr) {
  Screens s;
  for (engine::RectTransform* rt : engine::FindObjectsOfType<engine::RectTransform>()) {
    const GameObject& o = rt->gameObject();
    if (!Drawn(o) || o.GetComponent<engine::Canvas>()) continue;
    if (within && !o.transform().IsChildOf(&within->transform())) continue;
    const Element e{PathOf(o), rt->ScreenRect()};
    if (IsShown(o)) s.shown.push_back(e);
    if (IsTouchTarget(o)) s.targets.push_back(e);
  }
  return s;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

void ExpectLaidOut(const std::string& what, const GameObject* within = nullptr) {
  const Rect screen{0, 0, float(engine::Screen::width()), float(engine::Screen::height())};
  const Screens s = Collect(within);
  EXPECT_FALSE(s.targets.empty()) << what;
  constexpr float kSlack = 0.5f;  // rounding of the scaled positions
  for (const Element& e : s.shown)
    EXPECT_TRUE(e.rect.xMin() >= -kSlack && e.rect.yMin() >= -kSlack && e.rect.xMax() <= screen.xMax() + kSlack &&
                e.rect.yMax() <= screen.yMax() + kSlack)
        << what << ": " << e.path << " at " << e.rect.x << "," << e.rect.y << " size " << e.rect.width << "x"
        << e.rect.height << " leaves the " << screen.width << "x" << screen.height << " screen";
  for (std::size_t i = 0; i < s.targets.size(); ++i)
    for (std::size_t j = i + 1; j < s.targets.size(); ++j)
      EXPECT_FALSE(Overlap(s.targets[i].rect, s.targets[j].rect))
          << what << ": " << s.targets[i].path << " overlaps " << s.targets[j].path;
}

// A panel's controls are drawn on it, none straddling its edge.
void ExpectControlsOnPanel(const std::string& what, const GameObject& panel) {
  const Rect box = panel.GetComponent<engine::RectTransform>()->ScreenRect();
  constexpr float kSlack = 0.5f;
  for (const Element& e : Collect(&panel).targets)
    EXPECT_TRUE(e.rect.xMin() >= box.xMin() - kSlack && e.rect.yMin() >= box.yMin() - kSlack &&
                e.rect.xMax() <= box.xMax() + kSlack && e.rect.yMax() <= box.yMax() + kSlack)
        << what << ": " << e.path << " runs over the edge of " << PathOf(panel);
}

// What a panel draws lies over no touch target of the screens beneath it.
void ExpectCoversNoControl(const std::string& what, const GameObject& panel) {
  const Screens all = Collect();
  for (const Element& e : Collect(&panel).shown)
    for (const Element& target : all.targets)
      EXPECT_FALSE(Overlap(e.rect, target.rect)) << what << ": " << e.path << " lies over " << target.path;
}

struct Shape {
  int width, height;
};
const Shape kShapes[] = {{1024, 768}, {1280, 720}, {1560, 720}, {2340, 1080}, {2560, 1080}, {960, 540}};
const Shape kPortraitShapes[] = {{1080, 2340}, {720, 1280}, {768, 1024}};

std::string Name(const std::string& scene, const Shape& shape) {
  return scene + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

testsupport::SessionOptions On(const std::string& scene, const Shape& shape) {
  testsupport::SessionOptions o;
  o.scene = scene;
  o.width = shape.width;
  o.height = shape.height;
  return o;
}

TEST(ScreenLayout, BattleControlsCountersAndTankListFitEveryShape) {
  for (const Shape& shape : kShapes) {
    std::string error;
    auto session = testsupport::GameSession::Open(On("battle", shape), error);
    ASSERT_TRUE(session) << error;
    session->Frame();
    const std::string what = Name("battle", shape);
    // Laid out for the capped resolution.
    EXPECT_LE(engine::Screen::height(), 720) << what;
    ExpectLaidOut(what);
    // The tank list with its duplicated rows, shown as the opening shows it.
    auto* list = engine::FindObjectOfType<battle::Tank_List_CS>();
    ASSERT_TRUE(list && list->thisCanvas) << what;
    list->thisCanvas->SetEnabled(true);
    ASSERT_GE(list->friendTankList.size(), 1u);
    ExpectLaidOut(what + ", tank list shown");
    ExpectCoversNoControl(what + ", tank list shown", list->gameObject());
    // The pause screen, over the touch controls.
    list->thisCanvas->SetEnabled(false);
    auto* controller = engine::FindObjectOfType<battle::Game_Controller_CS>();
    ASSERT_TRUE(controller && controller->pauseCanvas) << what;
    controller->Pause();
    ExpectLaidOut(what + ", paused");
    controller->Pause();
    // The mission's end: the tank list with the Results button, then the result screen.
    auto* result = engine::FindObjectOfType<battle::Result_Screen_CS>();
    ASSERT_TRUE(result) << what;
    controller->Mission_Finished(true);
    session->Seconds(3.5);  // the closing message has slid past
    ExpectLaidOut(what + ", mission over");
    ExpectCoversNoControl(what + ", mission over", list->gameObject());
    result->Show_Result();
    session->Frame();
    ExpectLaidOut(what + ", result shown");
  }
}

// The player's tank self-destructed by a finger on DESTRUCT: the "Lost 1 pt" message, at rest in the
// middle, and the "Respawning N" countdown are both drawn and stand apart, clear of the controls; the
// tank list opened with LIST meanwhile lies over neither the countdown nor its dial round FIRE, and
// its rows stand on their dim backing.
TEST(ScreenLayout, LossMessageRespawnCountdownAndTankListStandApartOnEveryShape) {
  for (const Shape& shape : kShapes) {
    std::string error;
    auto session = testsupport::GameSession::Open(On("battle", shape), error);
    ASSERT_TRUE(session) << error;
    session->Seconds(3);  // past the opening fade and message
    const std::string what = Name("battle", shape);
    const auto tap = [&](const char* control) {
      const Rect r = GameObject::Find(control)->GetComponent<engine::RectTransform>()->ScreenRect();
      engine::CurrentInput().TouchBegin(0, r.center());
      session->Frame();
      engine::CurrentInput().TouchEnd(0);
    };
    tap("Destruct");
    session->Seconds(0.5);
    GameObject* message = GameObject::FindPath("/Canvas_Texts/Large_Text");
    GameObject* countdown = GameObject::FindPath("/Canvas_Images/Respawning");
    ASSERT_TRUE(message && countdown) << what;
    ASSERT_EQ(message->GetComponent<engine::Text>()->text, "Lost 1 pt") << what;
    ASSERT_TRUE(countdown->GetComponent<engine::Image>()->isActiveAndEnabled()) << what;
    const Rect panel = countdown->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_FALSE(Overlap(message->GetComponent<engine::RectTransform>()->ScreenRect(), panel)) << what;
    for (const Element& target : Collect().targets)
      EXPECT_FALSE(Overlap(target.rect, panel)) << what << ": the countdown covers " << target.path;
    // The dial fills round FIRE alone.
    GameObject* dial = GameObject::FindPath("/Canvas_Images/Timer");
    ASSERT_TRUE(dial && dial->GetComponent<engine::Image>()->isActiveAndEnabled()) << what;
    const Rect ring = dial->GetComponent<engine::RectTransform>()->ScreenRect();
    for (const Element& target : Collect().targets)
      EXPECT_TRUE(target.path.ends_with("/Fire_Press") || !Overlap(target.rect, ring))
          << what << ": the dial covers " << target.path;
    session->Seconds(1);  // past the opening's showing of the list, which a tap would close
    tap("List");
    session->Frame();
    auto* list = engine::FindObjectOfType<battle::Tank_List_CS>();
    ASSERT_TRUE(list && list->thisCanvas && list->thisCanvas->isActiveAndEnabled()) << what;
    const Screens rows = Collect(&list->gameObject());
    ASSERT_FALSE(rows.shown.empty()) << what;
    for (const Element& e : rows.shown) {
      EXPECT_FALSE(Overlap(e.rect, panel)) << what << ": " << e.path << " lies over the countdown";
      EXPECT_FALSE(Overlap(e.rect, ring)) << what << ": " << e.path << " lies over the dial";
    }
    // Every row copied stands on its table's backing, which grew with the rows.
    for (const auto* table : {&list->friendTankList, &list->enemyTankList})
      for (const battle::tankListProp& row : *table) {
        ASSERT_TRUE(row.hpText) << what;
        const Rect cell = row.hpText->GetComponent<engine::RectTransform>()->ScreenRect();
        const GameObject* content = row.hpText->gameObject().parent();
        ASSERT_TRUE(content && content->GetComponent<engine::Image>()) << what;
        const Rect backing = content->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_TRUE(cell.yMin() >= backing.yMin() - 0.5f && cell.yMax() <= backing.yMax() + 0.5f)
            << what << ": the row of " << row.spawnerScript->gameObject().name() << " runs off its backing";
      }
  }
}

// At the mission's end "Mission Clear" rests in the middle while the tank list shows for its
// 30 s: where the two meet, the message is drawn over the list, not under its rows.
TEST(ScreenLayout, TheMissionsEndMessageIsDrawnOverTheTankList) {
  for (const Shape& shape : kShapes) {
    std::string error;
    auto session = testsupport::GameSession::Open(On("battle", shape), error);
    ASSERT_TRUE(session) << error;
    session->Seconds(5);  // past the opening's showing of the list
    const std::string what = Name("battle", shape);
    auto* controller = engine::FindObjectOfType<battle::Game_Controller_CS>();
    auto* list = engine::FindObjectOfType<battle::Tank_List_CS>();
    ASSERT_TRUE(controller && list && list->thisCanvas) << what;
    controller->Mission_Finished(true);
    session->Seconds(1.2);  // the message at rest
    const GameObject* message = GameObject::FindPath("/Canvas_Texts/Large_Text");
    ASSERT_TRUE(message) << what;
    ASSERT_EQ(message->GetComponent<engine::Text>()->text, controller->clearString) << what;
    ASSERT_TRUE(message->GetComponent<engine::Text>()->isActiveAndEnabled() && list->thisCanvas->isActiveAndEnabled())
        << what;
    const Rect text = message->GetComponent<engine::RectTransform>()->ScreenRect();
    bool meets = false;
    for (const Element& e : Collect(&list->gameObject()).shown) meets = meets || Overlap(e.rect, text);
    if (!meets) continue;  // apart, either may be drawn first
    EXPECT_GT(message->GetComponentInParent<engine::Canvas>()->sortingOrder, list->thisCanvas->sortingOrder) << what;
  }
}

// At the mission's end the large message rests in its lane between the tank list's two tables while
// the list shows: it covers none of the list's headers and rows, on every shape, in the battle (three
// tanks a side) and in the networked battle a host opens from the menu (four a side).
TEST(ScreenLayout, TheMissionsEndMessageRestsBetweenTheTankListsTables) {
  for (const bool versus : {false, true})
    for (const Shape& shape : kShapes) {
      std::string error;
      auto session = testsupport::GameSession::Open(On(versus ? "menu" : "battle", shape), error);
      ASSERT_TRUE(session) << error;
      std::string result;
      if (versus) {
        session->Frame();
        engine::FindObjectOfType<menu::MenuController>()->ShowPanel("versus");
        auto* choice = engine::FindObjectOfType<menu::VersusMenu>();
        ASSERT_TRUE(choice);
        choice->port = 0;
        choice->Host();
        session->Seconds(5);  // past the opening's showing of the list
        auto* controller = engine::FindObjectOfType<versus::Versus_Game_Controller_CS>();
        ASSERT_TRUE(controller) << Name("versus", shape);
        controller->Mission_Finished(true);
        result = controller->clearString;
        session->Seconds(1);  // of its 2 s, at rest
      } else {
        session->Seconds(5);
        auto* controller = engine::FindObjectOfType<battle::Game_Controller_CS>();
        ASSERT_TRUE(controller);
        controller->Mission_Finished(true);
        result = controller->clearString;
        session->Seconds(1.5);  // of its 3 s, at rest
      }
      const std::string what = Name(versus ? "versus" : "battle", shape);
      const GameObject* message = GameObject::FindPath("/Canvas_Texts/Large_Text");
      const GameObject* list = GameObject::FindPath("/Tank_List");
      ASSERT_TRUE(message && list) << what;
      const auto* text = message->GetComponent<engine::Text>();
      ASSERT_TRUE(text->isActiveAndEnabled() && text->text == result) << what << ": " << text->text;
      ASSERT_TRUE(list->GetComponent<engine::Canvas>()->isActiveAndEnabled()) << what;
      const Rect lane = message->GetComponent<engine::RectTransform>()->ScreenRect();
      const Screens rows = Collect(list);
      // Two headers of seven, two backings and six cells a row.
      ASSERT_EQ(rows.shown.size(), 2 * 7 + 2 + 6 * (versus ? 8u : 6u)) << what;
      for (const Element& e : rows.shown)
        EXPECT_FALSE(Overlap(e.rect, lane)) << what << ": \"" << result << "\" covers " << e.path;
    }
}

void ExpectLaidOutOnEveryShape(const std::string& scene) {
  for (const Shape& shape : kShapes) {
    std::string error;
    auto session = testsupport::GameSession::Open(On(scene, shape), error);
    ASSERT_TRUE(session) << error;
    session->Frame();
    ExpectLaidOut(Name(scene, shape));
  }
}

// The proving ground, opened from the menu as "Training", is played by touch like the battle.
TEST(ScreenLayout, TrainingControlsAndCountersFitEveryShape) { ExpectLaidOutOnEveryShape("proving_ground"); }

TEST(ScreenLayout, GolfScreensFitEveryShape) { ExpectLaidOutOnEveryShape("golf"); }

// One screen of a scene on one shape, then each popup over it alone (golf: the game-over screen behind them).
void ExpectScreenAndPopupsLaidOut(const std::string& scene, const std::vector<const char*>& popups, const Shape& shape) {
  std::string error;
  auto session = testsupport::GameSession::Open(On(scene, shape), error);
  ASSERT_TRUE(session) << error;
  session->Frame();
  if (scene == "golf") {
    // The game-over screen behind the popups, with the advertisement on offer.
    engine::FindObjectOfType<golf::UIManager>()->ShowGameOverUI();
    engine::GameObject::FindPath("/Canvas/ShareUI")->SetActive(false);
    engine::GameObject::FindPath("/Canvas/RewardedAdBtn")->SetActive(true);
    ExpectLaidOut(Name(scene, shape) + ", game over");
  }
  for (const char* popup : popups) {
    if (!*popup) {
      ExpectLaidOut(Name(scene, shape));
      continue;
    }
    // A popup covers the screen's controls; alone on top they must fit and not overlap.
    engine::GameObject* panel = engine::GameObject::FindPath(popup);
    ASSERT_TRUE(panel) << popup;
    std::vector<engine::GameObject*> hidden;
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>())
      for (const auto& child : canvas->gameObject().children())
        if (child->activeSelf() && !panel->transform().IsChildOf(&child->transform())) {
          child->SetActive(false);
          hidden.push_back(child.get());
        }
    panel->SetActive(true);
    ExpectLaidOut(Name(scene, shape) + ", " + popup);
    panel->SetActive(false);
    for (engine::GameObject* o : hidden) o->SetActive(true);
  }
}

const std::vector<const char*> kMenuScreens = {"",
                                               "/Canvas/Shop/Panel",
                                               "/Canvas/ExitDialog/Dialog",
                                               "/Canvas/RatingPopup/Panel",
                                               "/AdPanel/Panel",
                                               "/Canvas/LeaderboardUI",
                                               "/Canvas/AchievementsUI"};

const std::vector<const char*> kGolfPopups = {"/Canvas/Shop/Panel", "/Canvas/RatingPopup/Panel", "/AdPanel/Panel"};

// The menu and the popups over it, and the golf game-over screen with its shop and advertisement buttons, one at a time.
TEST(ScreenLayout, MenuGolfGameOverAndTheirPopupsFitEveryShape) {
  const std::pair<const char*, std::vector<const char*>> kScreens[] = {
      {"menu", kMenuScreens},
      {"golf", kGolfPopups},
  };
  for (const auto& [scene, popups] : kScreens)
    for (const Shape& shape : kShapes) ExpectScreenAndPopupsLaidOut(scene, popups, shape);
}

// The menu's title band heads the screen on every shape: as far below the top as on the 16:9 reference
// (40 of its 720 units), with the title and subtitle on it, and the menu's buttons below it. It used
// to sit with the buttons in the middle, 128 pixels down on a 4:3 window. Tank Battle still takes a finger.
TEST(ScreenLayout, TheMenusTitleBandHeadsTheScreenOnEveryShape) {
  std::vector<Shape> shapes(std::begin(kShapes), std::end(kShapes));
  shapes.insert(shapes.end(), std::begin(kPortraitShapes), std::end(kPortraitShapes));
  for (const Shape& shape : shapes) {
    std::string error;
    auto session = testsupport::GameSession::Open(On("menu", shape), error);
    ASSERT_TRUE(session) << error;
    session->Frame();
    const std::string what = Name("menu", shape);
    const auto rect = [&](const char* path) {
      const GameObject* o = GameObject::FindPath(path);
      EXPECT_TRUE(o) << path;
      return o ? o->GetComponent<engine::RectTransform>()->ScreenRect() : Rect{};
    };
    const Rect band = rect("/Canvas/Band");
    const float scale = std::min(shape.width / 1280.0f, shape.height / 720.0f);
    EXPECT_NEAR(float(shape.height) - band.yMax(), 40 * scale, 1) << what << ": the band's gap to the top";
    for (const char* text : {"/Canvas/Title", "/Canvas/Subtitle"}) {
      const Rect r = rect(text);
      EXPECT_TRUE(r.yMin() >= band.yMin() && r.yMax() <= band.yMax()) << what << ": " << text << " off the band";
    }
    for (const Element& e : Collect().targets)
      EXPECT_LE(e.rect.yMax(), band.yMin() + 0.5f) << what << ": " << e.path << " runs into the title band";
    if (shape.width != 1024) continue;
    const Rect battle = rect("/Canvas/Main/Battle");
    engine::CurrentInput().TouchBegin(0, battle.center());
    session->Frame();
    engine::CurrentInput().TouchEnd(0);
    session->Seconds(1.5);  // the fade out
    EXPECT_EQ(session->engine().activeSceneName(), "battle") << what;
  }
}

// Versus from the menu: the Host / Join choice, the join screen with every found-host row and
// its page buttons in use, and (where the battle is laid out) the networked battle a host opens
// with the Leave button and session line over it.
void ExpectVersusMenuLaidOut(const Shape& shape, bool hostedBattle) {
  std::string error;
  auto session = testsupport::GameSession::Open(On("menu", shape), error);
  ASSERT_TRUE(session) << error;
  session->Frame();
  const std::string what = Name("menu", shape);
  engine::FindObjectOfType<menu::MenuController>()->ShowPanel("versus");
  auto* versus = engine::FindObjectOfType<menu::VersusMenu>();
  ASSERT_TRUE(versus) << what;
  ExpectLaidOut(what + ", versus");
  ExpectControlsOnPanel(what + ", versus", *GameObject::FindPath("/Canvas/Versus/Choice"));
  versus->OpenJoin();
  for (const auto& label : versus->hostLabels) label->transform().parent()->gameObject().SetActive(true);
  for (engine::GameObject* paging : {versus->previousPage.get(), versus->nextPage.get(), &versus->pageText->gameObject()})
    paging->SetActive(true);
  versus->joinMessage->text = "Cannot join 192.168.100.200:65535. No answer from the host.";
  ExpectLaidOut(what + ", join");
  ExpectControlsOnPanel(what + ", join", *GameObject::FindPath("/Canvas/Versus/Join"));
  // The heading reads on its own, clear of the column labels beside and below it.
  const GameObject* heading = GameObject::FindPath("/Canvas/Versus/Join/Heading");
  ASSERT_TRUE(heading) << what;
  const Rect headingBox = heading->GetComponent<engine::RectTransform>()->ScreenRect();
  for (engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
    if (&text->gameObject() == heading || !Drawn(text->gameObject())) continue;
    EXPECT_FALSE(Overlap(headingBox, text->GetComponent<engine::RectTransform>()->ScreenRect()))
        << what << ": the join screen's heading runs into " << PathOf(text->gameObject());
  }
  if (!hostedBattle) return;
  versus->port = 0;
  versus->Host();
  session->Frames(3);  // before the opening message slides in
  ASSERT_EQ(session->engine().activeSceneName(), "versus") << what;
  ASSERT_TRUE(engine::FindObjectOfType<menu::VersusSessionPanel>()) << what;
  ExpectLaidOut(Name("versus", shape) + ", hosted from the menu");
}

TEST(ScreenLayout, VersusMenuScreensAndTheHostsBattleFitEveryShape) {
  for (const Shape& shape : kShapes) ExpectVersusMenuLaidOut(shape, true);
}

// The golf game in play, at its end with the share panel and a reward, and its service screens over the start screen.
void ExpectGolfPlayAndGameOverLaidOut(const Shape& shape) {
  std::string error;
  auto session = testsupport::GameSession::Open(On("golf", shape), error);
  ASSERT_TRUE(session) << error;
  session->Frame();
  const std::string what = Name("golf", shape);
  for (const char* panel : {"/Canvas/LeaderboardUI", "/Canvas/AchievementsUI"}) {
    GameObject* p = GameObject::FindPath(panel);
    ASSERT_TRUE(p) << panel;
    p->SetActive(true);
    session->Frames(10);
    ExpectLaidOut(what + ", " + panel, p);
    p->SetActive(false);
  }
  auto* ui = engine::FindObjectOfType<golf::UIManager>();
  ASSERT_TRUE(ui) << what;
  ui->StartGame();
  session->Frame();
  ExpectLaidOut(what + ", playing");
  // What a window would have recorded, saved where the test keeps its files.
  const auto pictures = testsupport::TempPath("layout_pictures");
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  engine::FrameRecorder window;
  engine::SetFrameRecorder(&window);
  window.SetRecording(true);
  window.Add({64, 36, std::vector<std::uint8_t>(64 * 36 * 4, 90)}, 0);
  ui->EndGame();
  // Two seconds at 60 frames: the panel comes one second after the end and drops into place,
  // crossing no counter of the header on the way.
  for (int frame = 0; frame < 120; ++frame) {
    session->Frame();
    const GameObject& dropping = *GameObject::FindPath("/Canvas/GameOverUI");
    if (!dropping.activeInHierarchy()) continue;
    const Rect panel = dropping.GetComponent<engine::RectTransform>()->ScreenRect();
    for (const Element& e : Collect().shown) {
      if (!e.path.starts_with("/Canvas/Header/")) continue;
      EXPECT_FALSE(Overlap(e.rect, panel)) << what << ": dropping in, the game-over panel crosses " << e.path;
    }
  }
  engine::SetFrameRecorder(nullptr);
  unsetenv("XDG_PICTURES_DIR");
  std::filesystem::remove_all(pictures);
  ASSERT_TRUE(GameObject::FindPath("/Canvas/ShareUI")->activeInHierarchy()) << what;
  ExpectLaidOut(what + ", game over");
  // The share panel and the game-over panel stand apart.
  const Rect share = GameObject::FindPath("/Canvas/ShareUI")->GetComponent<engine::RectTransform>()->ScreenRect();
  const Rect over = GameObject::FindPath("/Canvas/GameOverUI")->GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_FALSE(Overlap(share, over)) << what;
  // Nor does it cover a counter of the header, the new-best line or a button.
  GameObject::FindPath("/Canvas/NewBestScore")->SetActive(true);
  const Screens drawn = Collect();
  for (const auto* list : {&drawn.shown, &drawn.targets})
    for (const Element& e : *list)
      EXPECT_TRUE(e.path.starts_with("/Canvas/GameOverUI") || !Overlap(e.rect, over))
          << what << ": the game-over panel covers " << e.path;
  // The advertisement's reward, shown over the game-over screen, leaves its numbers readable.
  ui->ShowRewardUI(30, "AD REWARD");
  session->Frame();
  const GameObject& reward = *GameObject::FindPath("/Canvas/RewardUI");
  EXPECT_FALSE(Overlap(reward.GetComponent<engine::RectTransform>()->ScreenRect(), over)) << what;
  ExpectLaidOut(what + ", reward", &reward);
}

TEST(ScreenLayout, GolfPlayGameOverAndServiceScreensFitEveryShape) {
  for (const Shape& shape : kShapes) ExpectGolfPlayAndGameOverLaidOut(shape);
}

// The game is played in landscape (the battle's controls keep to a landscape screen's edges), but a
// window made tall still shows the whole menu and golf game: every screen and popup of them fits a
// portrait window.
TEST(ScreenLayout, TheMenuGolfTheirPopupsAndTheVersusScreensFitAPortraitWindow) {
  for (const Shape& shape : kPortraitShapes) {
    ExpectScreenAndPopupsLaidOut("menu", kMenuScreens, shape);
    ExpectScreenAndPopupsLaidOut("golf", kGolfPopups, shape);
    ExpectVersusMenuLaidOut(shape, false);
    ExpectGolfPlayAndGameOverLaidOut(shape);
  }
}

}  // namespace
