// What the OpenGL pass draws, read back from a real window: a greyed (translucent) rounded
// button covers every pixel once, so its corners are as see-through as its middle; an image's
// outline lies around the image as it is drawn, flipped with it; the kill bars fill by their share;
// the reload dial fills along its ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/backends/gl/gl_renderer.h"
#include "platform/core/game_object.h"
#include "platform/render/render_system.h"
#include "golf/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/shadow.h"
#include "platform/ui/rect_transform.h"
#include "tests/window/window_session.h"

namespace {

using engine::Vector2;

class DrawnShapes : public windowtest::WindowSession {
 protected:
  // The scene as the render system draws it now, read back before presenting.
  static engine::Picture DrawNow() {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    auto* gl = render ? dynamic_cast<engine::gl::GlRenderer*>(render->backend()) : nullptr;
    if (!gl) return {};
    render->Draw();
    return gl->ReadFrame();
  }
};

// Screen points have rows from the bottom; the picture's first row is the top.
int Channel(const engine::Picture& p, Vector2 at, int c) {
  const int x = int(at.x), y = p.height - 1 - int(at.y);
  return p.pixels[std::size_t((y * p.width + x) * 4 + c)];
}

TEST_F(DrawnShapes, AGreyedRoundedButtonIsEvenlyTranslucentIntoItsCorners) {
  IN_A_WINDOW();
  Open("golf");
  if (!session_) return;
  Frames(30);
  engine::GameObject* play = engine::GameObject::FindPath("/Canvas/PlayBtn");
  ASSERT_TRUE(play);
  play->GetComponent<engine::Button>()->interactable = false;
  const engine::Picture picture = DrawNow();
  ASSERT_FALSE(picture.empty());
  const engine::Rect r = play->GetComponent<engine::RectTransform>()->ScreenRect();
  // The corner's radius as the panel rounds it; points in the corner square against the body
  // on the same row, where the backdrop behind is the same.
  const float k = std::min({r.width * 0.5f, r.height * 0.5f, 14.f}) * 0.45f;
  const struct {
    const char* where;
    Vector2 corner, body;
  } cases[] = {
      {"bottom-left, beside the body", {r.xMin() + 1.5f * k, r.yMin() + 0.5f * k}, {r.xMin() + 3 * k, r.yMin() + 0.5f * k}},
      {"bottom-left, below the side", {r.xMin() + 0.5f * k, r.yMin() + 1.5f * k}, {r.xMin() + 3 * k, r.yMin() + 1.5f * k}},
      {"bottom-right, beside the body", {r.xMax() - 1.5f * k, r.yMin() + 0.5f * k}, {r.xMax() - 3 * k, r.yMin() + 0.5f * k}},
      {"bottom-right, below the side", {r.xMax() - 0.5f * k, r.yMin() + 1.5f * k}, {r.xMax() - 3 * k, r.yMin() + 1.5f * k}},
  };
  for (const auto& c : cases)
    for (int ch = 0; ch < 3; ++ch)
      EXPECT_NEAR(Channel(picture, c.corner, ch), Channel(picture, c.body, ch), 3) << c.where << ", channel " << ch;
}

TEST_F(DrawnShapes, AnArrowHeadsOutlineTurnsWithTheHeadWhenItPointsLeft) {
  IN_A_WINDOW();
  Open("golf");
  if (!session_) return;
  Frames(30);
  const Vector2 play = engine::GameObject::FindPath("/Canvas/PlayBtn")->GetComponent<engine::RectTransform>()->ScreenRect().center();
  Down(1, play);
  Frames(1);
  Up(1, play);
  Frames(60);
  golf::GameManager::Instance()->windForce = 3;  // blowing left
  Frames(2);
  engine::GameObject* head = engine::GameObject::FindPath("/Canvas/Header/WindBox/Head");
  ASSERT_TRUE(head);
  auto* outline = head->AddComponent<engine::Outline>();
  outline->effectColor = {1, 0, 0, 1};
  outline->effectDistance = {8, 8};
  const engine::Picture picture = DrawNow();
  ASSERT_FALSE(picture.empty());
  const engine::Rect r = head->GetComponent<engine::RectTransform>()->ScreenRect();
  const float d = 8 * head->GetComponentInParent<engine::Canvas>()->scaleFactor();
  // Just past the head's base, beside its upper corner: inside the outline of a head pointing
  // left, well clear of one pointing right; the mirrored point is the other way about. The
  // head bobs by at most 0.15 of its width along the way it points.
  const Vector2 behindBase{r.center().x + r.width * 0.5f + d * 0.5f, r.center().y + r.height * 0.5f + d * 0.25f};
  const Vector2 beforeTip{r.center().x - r.width * 0.5f - d * 0.5f, behindBase.y};
  const auto red = [&](Vector2 at) { return Channel(picture, at, 0) > 200 && Channel(picture, at, 1) < 80; };
  EXPECT_TRUE(red(behindBase)) << "the outline lies around the base of the left-pointing head";
  EXPECT_FALSE(red(beforeTip)) << "the outline points right";
}

// The kill bars are filled by their share of the goal: empty at the start, and the enemy's bar
// holds one part in fifteen once the player's tank is lost to DESTRUCT.
TEST_F(DrawnShapes, TheKillBarsShowTheirShareOfTheGoal) {
  IN_A_WINDOW();
  Open("battle");
  if (!session_) return;
  engine::GameObject* bar = engine::GameObject::FindPath("/Canvas_Texts/Kill_Counter/Bar_Enemy");
  ASSERT_TRUE(bar);
  const engine::Rect r = bar->GetComponent<engine::RectTransform>()->ScreenRect();
  const auto red = [&](const engine::Picture& p, float share) {
    const Vector2 at{r.xMin() + r.width * share, r.center().y};
    return Channel(p, at, 0) > 150 && Channel(p, at, 1) < 120;
  };
  Until(1.5);  // faded in: the fade's picture takes no more touches
  const engine::Picture empty = DrawNow();
  ASSERT_FALSE(empty.empty());
  EXPECT_FALSE(red(empty, 0.03f)) << "nothing lost yet";
  EXPECT_FALSE(red(empty, 0.5f)) << "nothing lost yet";

  const Vector2 destruct = Control("Destruct");
  Down(1, destruct);
  Frames(2);
  Up(1, destruct);
  Until(3.5);
  const engine::Picture one = DrawNow();
  EXPECT_TRUE(red(one, 0.03f)) << "one part of fifteen";
  EXPECT_FALSE(red(one, 0.5f)) << "one part of fifteen";
}

// A finger on FIRE starts the reload: the dial round the button fills clockwise from the top along
// its ring, by the share of the reload gone, and leaves what the ring surrounds as it was.
TEST_F(DrawnShapes, TheReloadDialFillsAlongItsRingFromTheTop) {
  IN_A_WINDOW();
  Open("battle");
  if (!session_) return;
  engine::GameObject* dial = engine::GameObject::Find("Timer");
  ASSERT_TRUE(dial);
  const auto* timer = dial->GetComponent<engine::Image>();
  Until(3);
  const engine::Picture before = DrawNow();
  ASSERT_FALSE(before.empty());
  const Vector2 fire = Control("Fire_Press");
  Down(1, fire);
  Frames(2);
  Up(1, fire);
  Until(4);
  ASSERT_TRUE(timer->isActiveAndEnabled()) << "reloading";
  const float share = timer->fillAmount;
  ASSERT_GT(share, 0.2f);
  ASSERT_LT(share, 0.8f);
  const engine::Picture during = DrawNow();
  const engine::Rect r = dial->GetComponent<engine::RectTransform>()->ScreenRect();
  // A point at this share of the turn, clockwise from the top, this far out (1: the rim).
  const auto at = [&](float turn, float out) {
    const float a = 3.14159265f * (0.5f - 2 * turn);
    return Vector2{r.center().x + std::cos(a) * r.width * 0.5f * out, r.center().y + std::sin(a) * r.height * 0.5f * out};
  };
  const auto dialColour = [&](const engine::Picture& p, Vector2 v) {
    return Channel(p, v, 0) > 200 && Channel(p, v, 0) - Channel(p, v, 2) > 140;
  };
  const float band = 0.93f;  // the middle of the ring's band
  EXPECT_TRUE(dialColour(during, at(share * 0.5f, band))) << "filled: the ring behind the lead";
  EXPECT_FALSE(dialColour(during, at(share + (1 - share) * 0.5f, band))) << "still empty: the ring ahead";
  for (float out : {0.3f, 0.6f})
    EXPECT_FALSE(dialColour(during, at(share * 0.5f, out)) && !dialColour(before, at(share * 0.5f, out)))
        << "a wedge inside the ring, " << out << " of the way out";
}

}  // namespace
