// Scoring zones: any tank whose hull enters is taken out of play; one of the
// zone's team scores bonus points for its side.
#include <gtest/gtest.h>

#include "battle/event_collider_cs.h"
#include "platform/physics/colliders.h"
#include "platform/render/mesh_renderer.h"
#include "tests/battle/ai_fixture.h"

namespace battletest {
namespace {

class ScoringZone : public AIScene {
 protected:
  // A zone of the given team dropped over the point.
  battle::Event_Collider_CS* ZoneAt(const engine::Vector3& at, int relationship) {
    engine::GameObject* o = engine::GameObject::Create("Zone");
    o->SetActive(false);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->size = {10, 6, 10};
    o->AddComponent<engine::MeshRenderer>();
    auto* zone = o->AddComponent<battle::Event_Collider_CS>();
    zone->relationship = relationship;
    o->SetActive(true);
    return zone;
  }
};

TEST_F(ScoringZone, ItsOwnTeamScoresTheOtherOnlyLeavesPlay) {
  FlatGround();
  auto* controller = Controller();
  engine::GameObject* friendTank = IdleTank({0, 1.3f, 0}, 0, 0);
  Frames(2);
  battle::Event_Collider_CS* zone = ZoneAt({0, 2, 0}, 1);
  EXPECT_EQ(zone->gameObject().layer(), 2);
  EXPECT_TRUE(zone->GetComponent<engine::BoxCollider>()->isTrigger());
  EXPECT_FALSE(zone->GetComponent<engine::MeshRenderer>()->enabled()) << "hidden unless isVisible";
  Frames(3);
  EXPECT_TRUE(friendTank->CompareTag("Finish"));
  EXPECT_EQ(controller->friendKilledCount, 0);
  EXPECT_EQ(controller->enemyKilledCount, 0);

  engine::GameObject* enemyTank = IdleTank({40, 1.3f, 0}, 0, 1);
  Frames(2);
  ZoneAt({40, 2, 0}, 1);
  Frames(3);
  EXPECT_TRUE(enemyTank->CompareTag("Finish"));
  EXPECT_EQ(controller->friendKilledCount, 10) << "an enemy in an enemy zone counts as friendly losses";
  EXPECT_TRUE(controller->isFinished);
}

}  // namespace
}  // namespace battletest
