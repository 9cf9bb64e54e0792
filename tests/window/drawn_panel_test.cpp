// What the OpenGL pass draws, read back from a real window: a greyed (translucent) rounded
// button covers every pixel once, so its corners are as see-through as its middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/backends/gl/gl_renderer.h"
#include "platform/core/game_object.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "tests/window/window_session.h"

namespace {

using engine::Vector2;

class DrawnPanel : public windowtest::WindowSession {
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

TEST_F(DrawnPanel, AGreyedRoundedButtonIsEvenlyTranslucentIntoItsCorners) {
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

}  // namespace
