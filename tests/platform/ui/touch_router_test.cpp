// The touch router: fingers on VirtualButton controls press their virtual buttons in the frame
// they land, hold them until they lift, and open-screen taps and drags become their two buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/virtual_button.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::VirtualButtonMode;

class TouchRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Screen::SetSize(1280, 720);
    engine::CurrentInput().Reset();
    engine_ = std::make_unique<engine::Engine>();
    engine_->AddSystem(std::make_unique<engine::InputSystem>());
    engine_->AddSystem(std::make_unique<engine::UISystem>());
    canvas_ = GameObject::Create("Controls");
    canvas_->AddComponent<engine::Canvas>();
    // The open screen behind every control.
    auto* area = Control("Area", "Target_Area_Press", VirtualButtonMode::TapOrDrag, {640, 360}, {1280, 720});
    area->dragButtonName = "Camera_Press";
    // Up covers x 60 to 140 and y 160 to 240, Left x -20 to 60 and y 80 to 160, so the two pad
    // squares meet only at a corner. Being created after the area, the controls lie above it and
    // take the fingers that land on them.
    Control("Up", "Up", VirtualButtonMode::Slide, {100, 200}, {80, 80});
    Control("Left", "Left", VirtualButtonMode::Slide, {20, 120}, {80, 80});
    Control("Fire", "Fire_Press", VirtualButtonMode::Hold, {1100, 100}, {120, 120});
  }
  void TearDown() override {
    engine_.reset();
    engine::CurrentInput().Reset();
  }
  engine::VirtualButton* Control(const std::string& name, const std::string& button, VirtualButtonMode mode,
                                 Vector2 at, Vector2 size) {
    auto* o = GameObject::Create(name, &canvas_->transform());
    o->AddComponent<engine::RectTransform>()->sizeDelta = size;
    o->GetComponent<engine::RectTransform>()->SetScreenPosition(at);
    o->AddComponent<engine::Image>();
    auto* control = o->AddComponent<engine::VirtualButton>();
    control->buttonName = button;
    control->mode = mode;
    return control;
  }
  void Frame() { engine_->Frame(1.0 / 60); }
  static engine::Input& In() { return engine::CurrentInput(); }

  std::unique_ptr<engine::Engine> engine_;
  GameObject* canvas_ = nullptr;
};

// The finger belongs to the control it landed on. At (700, 400) it is over the open area, yet
// Camera_Press must stay up because Fire still owns the finger.
TEST_F(TouchRouterTest, AFingerHoldsItsControlInTheFrameItLandsUntilItLiftsEvenOffTheControl) {
  In().TouchBegin(7, {1100, 100});
  Frame();
  EXPECT_TRUE(In().GetButtonDown("Fire_Press"));
  EXPECT_EQ(In().GetTouch(In().touchCount() - 1).fingerId, 7) << "the pressing touch is the last one listed";
  In().TouchMove(7, {700, 400});
  Frame();
  EXPECT_TRUE(In().GetButton("Fire_Press")) << "slid off, still held";
  EXPECT_FALSE(In().GetButton("Camera_Press"));
  In().TouchEnd(7);
  Frame();
  EXPECT_TRUE(In().GetButtonUp("Fire_Press"));
}

// Both events come before a single frame, so the release has to be held back to the next one;
// otherwise the game would never see the button down.
TEST_F(TouchRouterTest, APressAndLiftInOneFrameIsSeenDownThenUp) {
  In().TouchBegin(1, {1100, 100});
  In().TouchEnd(1);
  Frame();
  EXPECT_TRUE(In().GetButtonDown("Fire_Press"));
  Frame();
  EXPECT_TRUE(In().GetButtonUp("Fire_Press"));
}

TEST_F(TouchRouterTest, OnlyThePadFollowsItsFingerFromSquareToSquare) {
  In().TouchBegin(1, {100, 200});
  Frame();
  EXPECT_TRUE(In().GetButtonDown("Up"));
  // This is the centre of Left, so one frame both releases Up and presses Left.
  In().TouchMove(1, {20, 120});
  Frame();
  EXPECT_TRUE(In().GetButtonUp("Up"));
  EXPECT_TRUE(In().GetButtonDown("Left"));
  // Off the pad the last square stays held; a Hold control is not taken over.
  In().TouchMove(1, {1100, 100});
  Frame();
  EXPECT_TRUE(In().GetButton("Left"));
  EXPECT_FALSE(In().GetButton("Fire_Press"));
}

// A button is released only when its last finger leaves it, so the order in which fingers arrive
// and lift must not matter.
TEST_F(TouchRouterTest, SeveralFingersHoldSeveralButtonsAndAButtonStaysDownWhileAnyFingerHoldsIt) {
  In().TouchBegin(1, {100, 200});
  Frame();
  In().TouchBegin(2, {1100, 100});
  In().TouchBegin(3, {20, 120});
  Frame();
  EXPECT_TRUE(In().GetButton("Up"));
  EXPECT_TRUE(In().GetButtonDown("Fire_Press"));
  EXPECT_TRUE(In().GetButtonDown("Left"));
  // Finger 3 slides onto Up, which finger 1 holds, and lifts: Up stays held by finger 1.
  In().TouchMove(3, {100, 200});
  Frame();
  In().TouchEnd(3);
  // Finger 3 has gone, but finger 1 has not moved from Up, so no release may be reported.
  Frame();
  EXPECT_TRUE(In().GetButton("Up"));
  EXPECT_FALSE(In().GetButtonUp("Up"));
  // Now nobody holds Up and it is released, while finger 2 keeps Fire_Press down.
  In().TouchEnd(1);
  Frame();
  EXPECT_TRUE(In().GetButtonUp("Up"));
  EXPECT_TRUE(In().GetButton("Fire_Press"));
}

// The area cannot tell a tap from a drag when the finger lands, so it presses nothing until the
// finger lifts or moves far enough.
TEST_F(TouchRouterTest, AnOpenScreenTapIsOneFrameOfItsButtonAtTheTapPlace) {
  In().TouchBegin(1, {600, 400});
  Frame();
  EXPECT_FALSE(In().GetButton("Target_Area_Press")) << "a press could still become a drag";
  In().TouchMove(1, {604, 402});  // under the threshold: still a tap
  // The lift settles it as a tap. The button goes down in this frame and up in the next, with the
  // touch shown at (600, 400) and not at the (604, 402) where it ended.
  In().TouchEnd(1);
  Frame();
  EXPECT_TRUE(In().GetButtonDown("Target_Area_Press"));
  EXPECT_FALSE(In().GetButton("Camera_Press"));
  EXPECT_EQ(In().GetTouch(0).position, (Vector2{600, 400})) << "a tap is where it began";
  Frame();
  EXPECT_TRUE(In().GetButtonUp("Target_Area_Press"));
}

// A game that starts its drag when the button goes down needs the start position in that frame.
// The router therefore shows movement one frame late at first and loses none of it.
TEST_F(TouchRouterTest, AnOpenScreenDragHoldsItsButtonAndReportsTheWholeMovementFromTheNextFrame) {
  In().TouchBegin(1, {600, 400});
  Frame();
  In().TouchMove(1, {630, 400});
  Frame();
  // The drag button goes down with the touch still shown at its start ...
  EXPECT_TRUE(In().GetButtonDown("Camera_Press"));
  EXPECT_EQ(In().GetTouch(0).position, (Vector2{600, 400}));
  // No input arrived since the last frame, so the delta of 30 seen here is the movement held back
  // from 600 to 630.
  Frame();
  // ... and the next frame shows all of the movement, the threshold included.
  EXPECT_EQ(In().GetTouch(0).position, (Vector2{630, 400}));
  EXPECT_EQ(In().GetTouch(0).deltaPosition, (Vector2{30, 0}));
  In().TouchMove(1, {700, 400});
  Frame();
  EXPECT_EQ(In().GetTouch(0).position, (Vector2{700, 400}));
  In().TouchEnd(1);
  Frame();
  EXPECT_TRUE(In().GetButtonUp("Camera_Press"));
  EXPECT_FALSE(In().GetButton("Target_Area_Press")) << "a drag is no tap";
}

// The menu button covers x 1000 to 1200 on a canvas with sorting order 5, so it hides all of Fire,
// which spans x 1040 to 1160.
TEST_F(TouchRouterTest, AButtonDrawnAboveTakesTheFingerAndAHiddenControlLetsGo) {
  auto* cover = GameObject::Create("Pause_Screen");
  cover->AddComponent<engine::Canvas>()->sortingOrder = 5;
  auto* o = GameObject::Create("Menu", &cover->transform());
  o->AddComponent<engine::RectTransform>()->sizeDelta = {200, 200};
  o->GetComponent<engine::RectTransform>()->SetScreenPosition({1100, 100});
  o->AddComponent<engine::Image>();
  o->AddComponent<engine::Button>();
  In().TouchBegin(1, {1100, 100});
  Frame();
  EXPECT_FALSE(In().GetButton("Fire_Press"));
  // The first finger lifts before the cover goes, so the press that follows is a fresh one on the
  // uncovered control.
  In().TouchEnd(1);
  Frame();
  engine::DestroyImmediate(cover);

  In().TouchBegin(2, {1100, 100});
  Frame();
  ASSERT_TRUE(In().GetButton("Fire_Press"));
  // The finger is still down here, so the release must come from the control being hidden;
  // otherwise the button would stay held with nothing left to let it go.
  GameObject::Find("Fire")->SetActive(false);
  Frame();
  EXPECT_TRUE(In().GetButtonUp("Fire_Press"));
}

}  // namespace
