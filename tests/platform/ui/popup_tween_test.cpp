/*
 * Steps a real engine in fixed 0.02 s frames and reads positions and colour alphas in between, to
 * check tweens and the fade of opening popups. The fixture supplies a canvas, and its tests hang a
 * panel on it whose image is half transparent while its text is opaque, so a fade that ignored a
 * graphic's own alpha would give a wrong number. Input and time scale are global and outlive the
 * engine, which is why the fixture puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/popup_stack.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/tween.h"
#include "platform/ui/ui_system.h"

namespace {

using engine::GameObject;
using engine::Vector2;

class PopupTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Screen::SetSize(1280, 720);
    engine::CurrentInput().Reset();
    engine_ = std::make_unique<engine::Engine>();
    engine_->AddSystem(std::make_unique<engine::InputSystem>());
    engine_->AddSystem(std::make_unique<engine::UISystem>());
    canvas_ = GameObject::Create("Canvas");
    canvas_->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    engine_.reset();
    // One test sets the scale to 0, and without this the next test would start paused.
    engine::Time::SetTimeScale(1);
    engine::CurrentInput().Reset();
  }
  // At 0.02 s a frame, a 0.2 s tween needs ten frames: five stop it half-way, and six more end it
  // with one to spare.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(0.02);
  }
  // A hidden panel with a half-transparent backing picture and a text on it.
  GameObject* Panel(const std::string& name) {
    auto* panel = GameObject::Create(name, &canvas_->transform());
    panel->AddComponent<engine::RectTransform>()->sizeDelta = {400, 300};
    panel->AddComponent<engine::Image>()->color.a = 0.5f;
    auto* label = GameObject::Create("Label", &panel->transform());
    label->AddComponent<engine::RectTransform>();
    label->AddComponent<engine::Text>();
    // Left closed, so a test can add and set up a PopupPanel before the first opening.
    panel->SetActive(false);
    return panel;
  }
  std::unique_ptr<engine::Engine> engine_;
  GameObject* canvas_ = nullptr;
};

TEST(Ease, EveryCurveRunsFromZeroToOneAndClamps) {
  for (auto ease : {engine::Ease::Linear, engine::Ease::OutQuad, engine::Ease::InOutQuad, engine::Ease::OutBack}) {
    EXPECT_FLOAT_EQ(engine::Eased(ease, 0), 0);
    EXPECT_NEAR(engine::Eased(ease, 1), 1, 1e-6);
    EXPECT_NEAR(engine::Eased(ease, 2), 1, 1e-6) << "clamped above";
    EXPECT_FLOAT_EQ(engine::Eased(ease, -1), 0) << "clamped below";
    EXPECT_GT(engine::Eased(ease, 0.5f), 0);
  }
  EXPECT_GT(engine::Eased(engine::Ease::OutBack, 0.8f), 1) << "overshoots before settling";
}

TEST_F(PopupTweenTest, TweensRunOnRealTimeAndFadeEachGraphicFromItsOwnAlpha) {
  GameObject* panel = Panel("Panel");
  panel->SetActive(true);
  auto* tween = panel->AddComponent<engine::Tween>();
  auto* rt = panel->GetComponent<engine::RectTransform>();
  engine::Time::SetTimeScale(0);  // a paused game still slides its panels
  int moved = 0, faded = 0;
  tween->MoveTo({100, -50}, 0.2f, [&] { ++moved; });
  tween->FadeTo(0, 0.2f, [&] { ++faded; });
  Frames(5);
  EXPECT_TRUE(tween->moving());
  const Vector2 mid = rt->anchoredPosition();
  EXPECT_GT(mid.x, 0);
  EXPECT_LT(mid.x, 100);
  Frames(6);
  EXPECT_FALSE(tween->moving());
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{100, -50}));
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(faded, 1);
  EXPECT_FLOAT_EQ(panel->GetComponent<engine::Image>()->color.a, 0);

  // The fade target scales each graphic's own alpha: 1 x 0.5 gives 0.5 for the image, although it
  // stood at 0 when this fade began.
  tween->FadeTo(1, 0.1f);
  Frames(10);
  EXPECT_FLOAT_EQ(panel->GetComponent<engine::Image>()->color.a, 0.5f) << "back to its own alpha, not 1";
  EXPECT_FLOAT_EQ(panel->GetComponentInChildren<engine::Text>()->color.a, 1);

  // No frame runs before the check, so Finish itself must put the panel at the end of the
  // five-second move.
  tween->MoveTo({0, 0}, 5);
  tween->Finish();
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(PopupTweenTest, APopupFadesInOnEveryOpeningAndIsOpaqueOnceIn) {
  GameObject* dialog = Panel("Dialog");
  dialog->AddComponent<engine::PopupPanel>()->fadeSeconds = 0.2f;
  auto* backing = dialog->GetComponent<engine::Image>();
  for (int opening = 0; opening < 2; ++opening) {
    dialog->SetActive(true);
    EXPECT_EQ(engine::Popups().Top(), dialog);
    Frames(5);
    EXPECT_GT(backing->color.a, 0) << opening;
    EXPECT_LT(backing->color.a, 0.5f) << opening;
    // The first opening is cut off while the backing is still below 0.5. If that partial alpha
    // were then taken as the panel's own, the second opening would end too faint.
    if (opening == 0) {
      ASSERT_TRUE(engine::Popups().CloseTop()) << "closed half-way in";
      continue;
    }
    Frames(10);
    EXPECT_FLOAT_EQ(backing->color.a, 0.5f) << "its own alpha, not more";
    EXPECT_FLOAT_EQ(dialog->GetComponentInChildren<engine::Text>()->color.a, 1);
  }
}

}  // namespace
