// Turret and cannon following a locked enemy within their speed and travel limits.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/battle_fixture.h"
#include "vehicle/cannon_control_cs.h"
#include "vehicle/turret_control_cs.h"

namespace battletest {
namespace {

class Aim : public BattleScene {};

TEST_F(Aim, LockRightBringsTurretAndGunOntoTheEnemy) {
  FlatGround();
  Controller();
  engine::GameObject* player = Tank("Tank_A", {0, 1.3f, 0}, 0, true, 0);
  // To the right and up on a ledge, so both the turret and the gun have to move.
  engine::GameObject* ledge = engine::GameObject::Create("Ledge");
  ledge->transform().SetPosition({35, 2, 20});
  ledge->AddComponent<engine::BoxCollider>()->size = {8, 4, 8};
  engine::GameObject* enemy = Tank("Tank_A", {35, 5.3f, 20}, 0, false, 1);
  Seconds(1.5);
  auto* turret = Turret(player);
  auto* cannon = player->GetComponentInChildren<vehicle::Cannon_Control_CS>();
  Tap("Lock_Right");
  ASSERT_TRUE(turret->isTracking);
  ASSERT_EQ(turret->targetTransform.get(), &Hull(enemy)->transform());

  const float step = engine::Time::fixedDeltaTime();
  float yaw = turret->currentAngles.y, pitch = cannon->currentAngles.x;
  for (int i = 0; i < 60 * 8; ++i) {
    Frames(1);
    EXPECT_LE(std::fabs(engine::Mathf::DeltaAngle(yaw, turret->currentAngles.y)), turret->rotationSpeed * step * 2 + 1e-3f);
    EXPECT_LE(std::fabs(cannon->currentAngles.x - pitch), cannon->rotationSpeed * step * 2 + 1e-3f);
    EXPECT_GE(cannon->currentAngles.x, -cannon->maxElev);
    EXPECT_LE(cannon->currentAngles.x, cannon->maxDep);
    yaw = turret->currentAngles.y;
    pitch = cannon->currentAngles.x;
  }
  EXPECT_LT(std::fabs(turret->targetAng), 1);
  // The bore points at the aim point.
  engine::Transform& muzzle = player->transform().Find("MainBody/Turret_Base/Cannon_Base/Barrel_Base/Muzzle")[0];
  const engine::Vector3 toAim = (turret->targetPos - muzzle.position()).normalized();
  EXPECT_LT(engine::Vector3::Angle(muzzle.forward(), toAim), 1.5f);
  EXPECT_LT(cannon->currentAngles.x, -1);  // raised toward the ledge
}

}  // namespace
}  // namespace battletest
