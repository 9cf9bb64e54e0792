// The gun sight of the player's tank in the battle, opened by a finger on AIM: it shows the field
// ahead and none of the own tank -- barrel, hull or tracks -- with the gun level, raised or lowered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/spawner_cs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/game_session.h"
#include "vehicle/cannon_control_cs.h"

namespace {

using engine::GameObject;

TEST(GunSight, ShowsTheFieldAndNoneOfTheOwnTankWhateverTheGunsElevation) {
  testsupport::SessionOptions o;
  o.scene = "battle";
  std::string error;
  auto session = testsupport::GameSession::Open(o, error);
  ASSERT_TRUE(session) << error;
  session->Seconds(3);
  const engine::Rect aim = GameObject::Find("Aim_Press")->GetComponent<engine::RectTransform>()->ScreenRect();
  engine::CurrentInput().TouchBegin(0, {aim.x + aim.width / 2, aim.y + aim.height / 2});
  session->Seconds(0.5);  // held past the sight's delay
  const engine::Camera* sight = engine::Camera::main();
  ASSERT_TRUE(sight && sight->gameObject().name() == "Gun_Camera");

  const GameObject* tank = nullptr;
  for (const battle::Spawner_CS* s : engine::FindObjectsOfType<battle::Spawner_CS>())
    if (s->isPlayer) tank = s->currentTank.get();
  ASSERT_TRUE(tank);
  auto* cannon = tank->GetComponentInChildren<vehicle::Cannon_Control_CS>();
  ASSERT_TRUE(cannon);
  std::vector<engine::Renderer*> own;
  tank->GetComponentsInChildren(own);
  ASSERT_FALSE(own.empty());
  for (const float elevation : {0.0f, -cannon->maxElev, cannon->maxDep}) {
    cannon->SetEnabled(false);  // held where it is put
    cannon->transform().SetLocalEulerAngles({elevation, 0, 0});
    for (const engine::Renderer* part : own)
      EXPECT_FALSE(engine::RenderSystem::Sees(*sight, *part)) << part->gameObject().name() << " at " << elevation;
    int field = 0;
    for (const engine::Renderer* r : engine::FindObjectsOfType<engine::Renderer>())
      if (!r->transform().IsChildOf(&tank->transform()) && engine::RenderSystem::Sees(*sight, *r)) ++field;
    EXPECT_GT(field, 0) << elevation;
  }
  engine::CurrentInput().TouchEnd(0);
}

}  // namespace
