/*
 * Runs the UI from input to result: touches and keys go into the shared input, a frame takes them
 * through the input system and then the UI system, and the tests read the clicks, values and
 * states that come out. Clicks and slider values are mostly observed through a Counter component,
 * which buttons and sliders reach by message name. The layout tests need no frames: they change
 * the screen size and read the rectangles straight away. Popups decide what may be pressed, so
 * several tests run the same tap or key with a dialog open, closed, modal or not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/input/input_system.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/button_shortcut.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/popup_stack.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// Receives the button's persistent action.
struct Counter : engine::Component {
  int clicks = 0;
  float last = -1;
  // A persistent call names its handler by text, so a handler has to be listed here under the same
  // name that the tests put into call.message.
  static void Reflect(engine::TypeBuilder<Counter>& t) {
    t.message("Clicked", &Counter::Clicked).message("Volume", &Counter::Volume);
  }
  void Clicked() { ++clicks; }
  void Volume(float v) { last = v; }
};

class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Screen::SetSize(1280, 720);
    engine::RegisterComponent<Counter>("Counter");
    engine::CurrentInput().Reset();
    engine_ = std::make_unique<engine::Engine>();
    engine_->AddSystem(std::make_unique<engine::InputSystem>());
    // The engine owns the system and ui_ only points to it, so it must not be used once TearDown
    // has reset the engine.
    ui_ = engine_->AddSystem(std::make_unique<engine::UISystem>());
  }
  void TearDown() override {
    engine_.reset();
    engine::CurrentInput().Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(0.02);
  }
  // A canvas with a higher order is drawn above the others and is offered the touch first.
  GameObject* MakeCanvas(const std::string& name, int order) {
    auto* o = GameObject::Create(name);
    o->AddComponent<engine::Canvas>()->sortingOrder = order;
    return o;
  }
  // An element of size w x h whose centre sits at pixel (x, y) of the screen.
  template <class T>
  T* Element(GameObject* canvas, Vector2 at, Vector2 size) {
    auto* o = GameObject::Create("E", &canvas->transform());
    o->AddComponent<engine::RectTransform>()->sizeDelta = size;
    o->GetComponent<engine::RectTransform>()->SetScreenPosition(at);
    o->AddComponent<engine::Image>();
    return o->AddComponent<T>();
  }
  // The press and the lift get a frame each, since a click needs the button to be pressed first
  // and then released over it.
  void Tap(Vector2 at) {
    engine::CurrentInput().TouchBegin(0, at);
    Frames(1);
    engine::CurrentInput().TouchEnd(0);
    Frames(1);
  }
  std::unique_ptr<engine::Engine> engine_;
  engine::UISystem* ui_ = nullptr;
};

// The button spans x 150 to 250 and y 80 to 120. It carries a persistent call and a code listener,
// so each click must reach both.
TEST_F(UITest, ButtonClicksOnlyWhenReleasedOverItAndFree) {
  auto* canvas = MakeCanvas("Canvas", 0);
  auto* button = Element<engine::Button>(canvas, {200, 100}, {100, 40});
  auto* receiver = GameObject::Create("Receiver")->AddComponent<Counter>();
  engine::PersistentCall call;
  call.target = &receiver->gameObject();
  call.message = "Clicked";
  button->onClick.persistent.push_back(call);
  int code = 0;
  button->onClick.AddListener([&] { ++code; });

  struct Case {
    const char* what;
    Vector2 at;
    int expected;
  };
  // (150, 80) is exactly the lower left corner and counts as inside, while (300, 100) misses the
  // right edge by 50 pixels.
  for (const Case& c : {Case{"inside", {220, 110}, 1}, Case{"outside", {300, 100}, 0}, Case{"edge", {150, 80}, 1}}) {
    receiver->clicks = 0;
    Tap(c.at);
    EXPECT_EQ(receiver->clicks, c.expected) << c.what;
  }
  // Two of the three taps hit the button, and this counter is not reset between them.
  EXPECT_EQ(code, 2);

  button->interactable = false;
  receiver->clicks = 0;
  Tap({200, 100});
  EXPECT_EQ(receiver->clicks, 0) << "not interactable";
  button->interactable = true;

  // A full-screen picture on a canvas drawn above takes the touch.
  auto* cover = MakeCanvas("Cover", 5);
  // The picture has no button on it, yet it stops the touch: what is drawn on top takes the finger
  // whether or not it can be clicked.
  Element<engine::Image>(cover, {640, 360}, {1280, 720});
  engine::CurrentInput().TouchBegin(0, {200, 100});
  Frames(1);
  EXPECT_TRUE(ui_->PointerOverUI());
  engine::CurrentInput().TouchEnd(0);
  Frames(1);
  EXPECT_EQ(receiver->clicks, 0) << "covered";
}

// A modal panel blocks what lies beneath it over the whole screen, not just under its own
// rectangle. Its own children and canvases drawn above it stay usable.
TEST_F(UITest, AModalPopupLetsNothingBeneathItBePressedUntilItCloses) {
  auto* receiver = GameObject::Create("Receiver")->AddComponent<Counter>();
  auto counted = [&](engine::Button* b) {
    engine::PersistentCall call;
    call.target = &receiver->gameObject();
    call.message = "Clicked";
    b->onClick.persistent.push_back(call);
  };
  auto* screen = MakeCanvas("Screen", 0);
  auto* behind = Element<engine::Button>(screen, {200, 100}, {100, 40});
  // The dialog covers x 440 to 840 and y 260 to 460, well away from the button at (200, 100). When
  // that button does not answer, only the modal rule can be the cause.
  auto* dialog = Element<engine::PopupPanel>(screen, {640, 360}, {400, 200});
  auto* answer = Element<engine::Button>(&dialog->gameObject(), {640, 360}, {100, 40});
  auto* above = Element<engine::Button>(MakeCanvas("Above", 10), {1200, 680}, {100, 40});
  // A plain panel opened after the dialog, as a share panel opens after a question at a game's end.
  auto* later = Element<engine::PopupPanel>(MakeCanvas("Later", 0), {1100, 150}, {200, 100});
  for (auto* b : {behind, answer, above}) counted(b);

  struct Case {
    const char* what;
    bool modal;
    bool open;
    bool laterOpen;
    Vector2 at;
    int clicks;
  };
  for (const Case& c : {Case{"behind a modal dialog", true, true, false, {200, 100}, 0},
                        Case{"the dialog's own button", true, true, false, {640, 360}, 1},
                        Case{"a canvas drawn above", true, true, false, {1200, 680}, 1},
                        Case{"behind a modal dialog with a plain panel newer", true, true, true, {200, 100}, 0},
                        Case{"behind a dialog that is not modal", false, true, false, {200, 100}, 1},
                        Case{"once the modal dialog closed", true, false, false, {200, 100}, 1}}) {
    // The dialog stays open through the first five cases, so the change to false in the fifth must
    // take effect on a panel that is already open.
    dialog->modal = c.modal;
    dialog->gameObject().SetActive(c.open);
    // Closing it first makes the next line a real opening, which puts this panel above the dialog
    // on the stack.
    later->gameObject().SetActive(false);
    later->gameObject().SetActive(c.laterOpen);
    receiver->clicks = 0;
    // What the mouse lights up is what a click presses.
    EXPECT_EQ(engine::UISystem::SelectableAt(c.at) != nullptr, c.clicks == 1) << c.what;
    engine::CurrentInput().TouchBegin(0, c.at);
    Frames(1);
    EXPECT_TRUE(ui_->PointerOverUI()) << c.what << ": the game beneath sees no touch either";
    engine::CurrentInput().TouchEnd(0);
    Frames(1);
    EXPECT_EQ(receiver->clicks, c.clicks) << c.what;
  }
}

// Keys have no position on the screen, so whether a shortcut works has to follow from where its
// button is drawn. The orders are 6 for the result, 8 for the question and 10 for the canvas
// above, and only the first is beneath the dialog.
TEST_F(UITest, AModalPopupTakesTheShortcutKeysAsItTakesTouches) {
  auto* receiver = GameObject::Create("Receiver")->AddComponent<Counter>();
  auto shortcut = [&](engine::Button* b, const char* key) {
    engine::PersistentCall call;
    call.target = &receiver->gameObject();
    call.message = "Clicked";
    b->onClick.persistent.push_back(call);
    // The shortcut sits on the button's own object and presses that button, so the key arrives at
    // the receiver through the same onClick as a touch.
    b->gameObject().AddComponent<engine::ButtonShortcut>()->key = key;
  };
  // The result screen's Menu button under a question on its own canvas drawn above it.
  auto* result = MakeCanvas("Result", 6);
  shortcut(Element<engine::Button>(result, {640, 200}, {240, 56}), "M");
  auto* dialog = Element<engine::PopupPanel>(MakeCanvas("Question", 8), {640, 360}, {400, 200});
  shortcut(Element<engine::Button>(&dialog->gameObject(), {640, 360}, {100, 40}), "Y");
  shortcut(Element<engine::Button>(MakeCanvas("Above", 10), {1200, 680}, {100, 40}), "A");

  struct Case {
    const char* what;
    bool modal;
    bool open;
    const char* key;
    int clicks;
  };
  for (const Case& c : {Case{"beneath a modal dialog", true, true, "M", 0},
                        Case{"the dialog's own button", true, true, "Y", 1},
                        Case{"on a canvas drawn above the dialog", true, true, "A", 1},
                        Case{"beneath a dialog that is not modal", false, true, "M", 1},
                        Case{"once the modal dialog closed", true, false, "M", 1}}) {
    dialog->modal = c.modal;
    dialog->gameObject().SetActive(c.open);
    receiver->clicks = 0;
    engine::CurrentInput().SetKey(c.key, true);
    Frames(1);
    // The last two cases both use M. Without this release and the frame after it, the second press
    // would not be a new one.
    engine::CurrentInput().SetKey(c.key, false);
    Frames(1);
    EXPECT_EQ(receiver->clicks, c.clicks) << c.what;
  }
}

TEST_F(UITest, ScaledCanvasLaysOutInReferencePixels) {
  auto* canvas = MakeCanvas("Canvas", 0);
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {640, 360};
  // Both sides agree here: 1280 / 640 and 720 / 360 are each 2.
  EXPECT_FLOAT_EQ(scaler->scaleFactor(), 2);
  auto* o = GameObject::Create("Corner", &canvas->transform());
  auto* rt = o->AddComponent<engine::RectTransform>();
  // With both anchors and the pivot in the lower left corner, the anchored position is simply the
  // distance from that corner of the canvas.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->sizeDelta = {50, 20};
  rt->SetAnchoredPosition({10, 10});
  // The screen rectangle is in real pixels, so the scale of 2 turns position 10 into 20 and size
  // 50 x 20 into 100 x 40. The anchored position stays in reference units and still reads 10.
  const engine::Rect r = rt->ScreenRect();
  EXPECT_FLOAT_EQ(r.x, 20);
  EXPECT_FLOAT_EQ(r.y, 20);
  EXPECT_FLOAT_EQ(r.width, 100);
  EXPECT_FLOAT_EQ(r.height, 40);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 10);
}

// A canvas that follows the screen height keeps its elements against their anchors as the
// width changes: placed for the reference screen, they stay as far from their edges.
TEST_F(UITest, AnchoredElementsKeepTheirEdgeDistanceOnEveryScreenShape) {
  auto* canvas = GameObject::Create("Canvas");
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  // At 1 only the height counts, so the scale is height / 720 and a wider or narrower screen of
  // the same height leaves it alone.
  scaler->matchWidthOrHeight = 1;
  // Placed as a scene file places them: local positions for the 1280 x 720 reference.
  struct Placed {
    Vector2 anchor;
    Vector2 local;
    engine::RectTransform* rt = nullptr;
  };
  std::vector<Placed> placed{{{1, 0}, {520, -250}}, {{0, 1}, {-555, 250}}, {{0.5f, 0.5f}, {10, 20}}};
  for (Placed& p : placed) {
    auto* o = GameObject::Create("E", &canvas->transform());
    // The position is given from the canvas centre before the anchors are known. Choosing the
    // anchors afterwards must not move the element on the reference screen.
    o->transform().SetLocalPosition({p.local.x, p.local.y, 0});
    p.rt = o->AddComponent<engine::RectTransform>();
    p.rt->anchorMin = p.rt->anchorMax = p.anchor;
    p.rt->sizeDelta = {100, 100};
  }
  // Added after its elements, so their placement must not depend on the canvas being there first.
  canvas->AddComponent<engine::Canvas>();
  for (Vector2 screen : {Vector2{1280, 720}, Vector2{960, 720}, Vector2{1680, 720}, Vector2{2340, 1080}}) {
    engine::Screen::SetSize(int(screen.x), int(screen.y));
    const float s = screen.y / 720;
    const engine::Rect right = placed[0].rt->ScreenRect(), left = placed[1].rt->ScreenRect(),
                       middle = placed[2].rt->ScreenRect();
    // The first element has its centre at 640 + 520 = 1160 and its right edge at 1210, which
    // leaves 70 to the screen edge. Its lower edge is at 360 - 250 - 50 = 60. On 2340 x 1080 the
    // scale is 1.5, so the distances become 105 and 90.
    EXPECT_NEAR(screen.x - right.xMax(), 70 * s, 0.01f) << screen.x;
    EXPECT_NEAR(right.yMin(), 60 * s, 0.01f) << screen.x;
    // The same sum for the upper left element gives 640 - 555 - 50 = 35 from the left and 720 -
    // (360 + 250 + 50) = 60 from the top.
    EXPECT_NEAR(left.xMin(), 35 * s, 0.01f) << screen.x;
    EXPECT_NEAR(screen.y - left.yMax(), 60 * s, 0.01f) << screen.x;
    EXPECT_NEAR(middle.center().x, screen.x / 2 + 10 * s, 0.01f) << screen.x;
  }
}

// A canvas that fits its reference whole keeps every element placed for 1280 x 720 on the screen,
// a portrait window's included: it grows in width or height and is never cut.
TEST_F(UITest, AFittingCanvasKeepsTheWholeReferenceOnEveryScreenShape) {
  auto* canvas = GameObject::Create("Canvas");
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::FitScreenSize;
  scaler->referenceResolution = {1280, 720};
  // Four corner buttons of the reference screen, and one in the middle.
  std::vector<engine::RectTransform*> placed;
  // The corner buttons reach the reference edges exactly, as 590 + 50 = 640 and 310 + 50 = 360, so
  // a scale even slightly too large would push them off the screen.
  for (Vector2 local : {Vector2{-590, -310}, Vector2{590, -310}, Vector2{-590, 310}, Vector2{590, 310}, Vector2{0, 0}}) {
    auto* o = GameObject::Create("E", &canvas->transform());
    o->transform().SetLocalPosition({local.x, local.y, 0});
    placed.push_back(o->AddComponent<engine::RectTransform>());
    placed.back()->sizeDelta = {100, 100};
  }
  canvas->AddComponent<engine::Canvas>();
  struct Shape {
    Vector2 screen;
    float scale;
  };
  // The expected scale is the smaller of width / 1280 and height / 720. For 1024 x 768 these are
  // 0.8 and about 1.07, so 0.8 wins; for 2560 x 1080 they are 2 and 1.5, so 1.5 does.
  for (const Shape& c : {Shape{{1280, 720}, 1}, Shape{{1024, 768}, 0.8f}, Shape{{2560, 1080}, 1.5f},
                         Shape{{1080, 2340}, 0.84375f}, Shape{{720, 1280}, 0.5625f}}) {
    engine::Screen::SetSize(int(c.screen.x), int(c.screen.y));
    EXPECT_FLOAT_EQ(scaler->scaleFactor(), c.scale) << c.screen.x << "x" << c.screen.y;
    for (engine::RectTransform* rt : placed) {
      const engine::Rect r = rt->ScreenRect();
      EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= c.screen.x && r.yMax() <= c.screen.y)
          << c.screen.x << "x" << c.screen.y << ": " << r.x << "," << r.y;
      EXPECT_NEAR(r.width, 100 * c.scale, 0.01f);
    }
    EXPECT_NEAR(placed[4]->ScreenRect().center().x, c.screen.x / 2, 0.01f);
    EXPECT_NEAR(placed[4]->ScreenRect().center().y, c.screen.y / 2, 0.01f);
  }
}

TEST_F(UITest, SliderClampsNotifiesAndFollowsTheDrag) {
  auto* canvas = MakeCanvas("Canvas", 0);
  auto* slider = Element<engine::Slider>(canvas, {400, 300}, {200, 20});
  slider->minValue = -80;
  slider->maxValue = 0;
  auto* receiver = GameObject::Create("Receiver")->AddComponent<Counter>();
  engine::PersistentCall call;
  call.target = &receiver->gameObject();
  call.message = "Volume";
  slider->onValueChanged.persistent.push_back(call);

  // A value below the range is clamped first, and listeners are told the clamped -80, not the -200
  // that was asked for.
  slider->SetValue(-200);
  EXPECT_FLOAT_EQ(slider->value(), -80);
  EXPECT_FLOAT_EQ(receiver->last, -80);
  // 1 lies above maxValue, so the slider cannot send it. Finding it unchanged proves that no call
  // was made.
  receiver->last = 1;
  slider->SetValue(-80);
  EXPECT_FLOAT_EQ(receiver->last, 1) << "no change, no notification";

  engine::CurrentInput().TouchBegin(0, {300, 300});  // left end
  Frames(1);
  engine::CurrentInput().TouchMove(0, {450, 300});  // three quarters along
  Frames(1);
  engine::CurrentInput().TouchEnd(0);
  Frames(1);
  // The bar runs from x 300 to 500, so 450 is 0.75 of the way, and -80 + 0.75 x 80 = -20.
  EXPECT_FLOAT_EQ(slider->value(), -20);
  slider->wholeNumbers = true;
  slider->SetValue(-12.4f);
  EXPECT_FLOAT_EQ(slider->value(), -12);
}

// A quick flick of a finger or the mouse: its last move and the lift arrive in one frame, and the
// slider ends where the finger let go, not where the frame before left it.
TEST_F(UITest, ASliderFollowsADragToWhereTheFingerLetGoInTheSameFrame) {
  auto* canvas = MakeCanvas("Canvas", 0);
  auto* slider = Element<engine::Slider>(canvas, {400, 300}, {200, 20});  // bar from x 300 to 500
  engine::Input& input = engine::CurrentInput();
  input.TouchBegin(0, {500, 300});
  Frames(1);
  input.TouchMove(0, {450, 300});
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  // Both events reach the slider in one frame, so it must take the new position before it drops
  // the finger: (350 - 300) / 200 = 0.25. Dropping it first would leave 0.75.
  input.TouchMove(0, {350, 300});
  input.TouchEnd(0);
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  Frames(2);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f) << "let go, the slider stays";
}

TEST_F(UITest, ASlidersKnobIsGrabbedWhereItIsDrawnAtEitherEnd) {
  auto* canvas = MakeCanvas("Canvas", 0);
  // Bar from x 300 to 500, 20 high: its knob is 18 across.
  auto* slider = Element<engine::Slider>(canvas, {400, 300}, {200, 20});
  // Half of the 18 pixel knob is 9, so at either end it sticks out that far beyond the bar.
  const float half = engine::Slider::KnobSize(slider->rectTransform()->ScreenRect()) / 2;
  struct Case {
    const char* what;
    float start, x;
    bool grabbed;
  };
  // The presses land at x 508, 500, 292 and 511. The first and third are outside the bar but on
  // the drawn knob, so the area that can be grabbed has to be wider than the bar's rectangle.
  for (const Case& c : {Case{"knob at the right end, its outer half", 1, 500 + half - 1, true},
                        Case{"right edge itself", 1, 500, true},
                        Case{"knob at the left end, its outer half", 0, 300 - half + 1, true},
                        Case{"past the knob", 1, 500 + half + 2, false}}) {
    slider->SetValueWithoutNotify(c.start);
    engine::CurrentInput().TouchBegin(0, {c.x, 300});
    Frames(1);
    // A grabbed knob follows to the middle and gives 0.5. A finger that landed beside the knob
    // must not catch the slider when it moves across it later, so the value stays at the start.
    engine::CurrentInput().TouchMove(0, {400, 300});  // dragged to the middle
    Frames(1);
    engine::CurrentInput().TouchEnd(0);
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), c.grabbed ? 0.5f : c.start) << c.what;
  }
}

TEST_F(UITest, AnimatorPlaysKnownStatesAndRecordsThem) {
  auto* anim = GameObject::Create("Score")->AddComponent<engine::Animator>();
  // NewScore lasts 0.5 s and then hands over to Idle by itself, which the 30 frames below give it
  // time to do.
  anim->states = {{"Idle", 1, true, ""}, {"NewScore", 0.5f, false, "Idle"}, {"WindLeft", 1, true, ""}};
  anim->transitions = {{"", "Blow", "WindLeft"}};
  anim->Play("NewScore");
  EXPECT_EQ(anim->currentState(), "NewScore");
  Frames(30);  // 0.6 s: the score pop is over
  EXPECT_EQ(anim->currentState(), "Idle");
  // The trigger acts at once: the new state is read without a frame in between.
  anim->SetTrigger("Blow");
  EXPECT_EQ(anim->currentState(), "WindLeft");
  anim->Play("Nowhere");
  EXPECT_EQ(anim->currentState(), "WindLeft");
  EXPECT_TRUE(engine::Log::Contains("has no state 'Nowhere'"));
  // The log holds the states really entered, in order. Idle is there although nobody called Play
  // for it, and the failed Nowhere is not.
  EXPECT_EQ(anim->playLog(), (std::vector<std::string>{"NewScore", "Idle", "WindLeft"}));
}

}  // namespace
