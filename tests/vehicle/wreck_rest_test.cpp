// A wreck comes to rest and sleeps, and a push on it while asleep moves it as
// it moves an awake one.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/battle_fixture.h"
#include "vehicle/damage_control_cs.h"
#include "vehicle/wheel_rotate_cs.h"
#include "vehicle/wreck_rest_cs.h"

namespace battletest {
namespace {

TEST_F(BattleScene, AWreckSleepsOnceStillAndAPushMovesItAsItMovesAnAwakeOne) {
  FlatGround();
  Controller();
  engine::GameObject* resting = Tank("Tank_A", {-10, 1.3f, 0}, 0, false, 1);
  engine::GameObject* awake = Tank("Tank_A", {10, 1.3f, 0}, 0, false, 1);
  Seconds(5.5);  // past the first seconds' immunity
  std::vector<vehicle::Wheel_Rotate_CS*> rotators;
  resting->GetComponentsInChildren(rotators);
  std::vector<engine::Ref<engine::Rigidbody>> wheels;
  for (auto* w : rotators) wheels.push_back(w->thisRigidbody);
  ASSERT_FALSE(wheels.empty());
  Damage(resting)->Get_Damage(100000);
  Damage(awake)->Get_Damage(100000);
  Frames(2);
  ASSERT_TRUE(resting->CompareTag("Finish"));
  // The other wreck is kept awake: its rest keeper is taken off.
  engine::DestroyImmediate(awake->GetComponent<vehicle::Wreck_Rest_CS>());
  Seconds(5);
  EXPECT_TRUE(Hull(resting)->IsSleeping()) << "asleep within 5 s of coming to rest";
  EXPECT_FALSE(Hull(awake)->IsSleeping());
  for (const auto& w : wheels) {
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->IsSleeping() && std::isinf(w->angularDrag())) << "its wheels sleep, locked";
  }

  const engine::Vector3 fromResting = Hull(resting)->position(), fromAwake = Hull(awake)->position();
  Hull(resting)->AddForce({0, 0, 6}, engine::ForceMode::VelocityChange);
  Hull(awake)->AddForce({0, 0, 6}, engine::ForceMode::VelocityChange);
  Seconds(1);
  const float movedResting = Hull(resting)->position().z - fromResting.z;
  const float movedAwake = Hull(awake)->position().z - fromAwake.z;
  EXPECT_GT(movedAwake, 0.5f);
  // Two awake wrecks here go within 1 % of each other; the one that slept starts from still
  // parts rather than jittering ones and goes a few centimetres further.
  EXPECT_NEAR(movedResting, movedAwake, 0.1f * movedAwake) << "the push woke the whole wreck, not just its hull";
}

}  // namespace
}  // namespace battletest
