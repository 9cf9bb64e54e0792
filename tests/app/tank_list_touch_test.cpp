// The tank list, opened with LIST over the touch controls, only shows: a finger that lands on
// any of its rows still reaches the open screen beneath, so a camera drag turns the camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/tank_list_cs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/game_session.h"

namespace {

engine::Vector2 CentreOf(const engine::GameObject& o) {
  const engine::Rect r = o.GetComponent<engine::RectTransform>()->ScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST(TankListTouch, AFingerOnAnyRowOfTheShownListDragsTheCamera) {
  testsupport::SessionOptions o;
  o.scene = "battle";
  std::string error;
  auto session = testsupport::GameSession::Open(o, error);
  ASSERT_TRUE(session) << error;
  session->Seconds(5);  // past the opening fade and the opening list
  auto* list = engine::FindObjectOfType<battle::Tank_List_CS>();
  ASSERT_TRUE(list && list->thisCanvas);
  ASSERT_FALSE(list->thisCanvas->isActiveAndEnabled());

  auto& input = engine::CurrentInput();
  input.TouchBegin(0, CentreOf(*engine::GameObject::Find("List")));
  session->Frame();
  input.TouchEnd(0);
  session->Frames(2);
  ASSERT_TRUE(list->thisCanvas->isActiveAndEnabled()) << "LIST opens the list";

  std::vector<engine::Text*> cells;
  list->gameObject().GetComponentsInChildren(cells);
  int rows = 0;
  for (engine::Text* cell : cells) {
    if (!cell->isActiveAndEnabled() || cell->text.empty()) continue;
    ++rows;
    const engine::Vector2 start = CentreOf(cell->gameObject());
    input.TouchBegin(1, start);
    session->Frame();
    input.TouchMove(1, {start.x + 100, start.y});
    session->Frame();
    EXPECT_TRUE(input.GetButton("Camera_Press")) << cell->gameObject().name() << " \"" << cell->text << "\" took the finger";
    input.TouchEnd(1);
    session->Frames(2);
  }
  EXPECT_GE(rows, 6 * 6) << "every cell of the six tank rows";
}

}  // namespace
