// The phone difficulty: enemy spawners make weaker tanks on Android and iOS,
// and nothing changes on the desktop.
#include <gtest/gtest.h>

#include "battle/mobile_difficulty_manager_cs.h"
#include "battle/spawner_cs.h"
#include "platform/core/application.h"
#include "tests/battle/ai_fixture.h"
#include "tests/support/case_name.h"
#include "vehicle/damage_control_cs.h"
#include "vehicle/fire_control_cs.h"
#include "vehicle/fire_spawn_cs.h"

namespace battletest {
namespace {

using engine::RuntimePlatform;

// Runs one scenario on three platforms and compares an enemy slot with a friendly one. The
// difficulty manager changes the enemy spawner's values before the first frame, when the spawner
// creates its tank, so the easing is visible on the finished tank. The parameter carries the
// platform and whether easing is expected.
struct PlatformCase {
  const char* what;
  RuntimePlatform platform;
  bool eased;
  friend void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.what; }
};

class PhoneDifficulty : public AIScene, public ::testing::WithParamInterface<PlatformCase> {
 protected:
  void TearDown() override {
    // The platform setting is global, so later tests need it back on the desktop.
    engine::Application::SetPlatform(RuntimePlatform::Desktop);
    AIScene::TearDown();
  }
  battle::Spawner_CS* Spawner(int relationship, float x) {
    engine::GameObject* o = engine::GameObject::Create("Spawner");
    // Inactive until the template and team are set, because the spawner reads them when it wakes.
    o->SetActive(false);
    o->transform().SetPosition({x, 1.3f, 0});
    auto* spawner = o->AddComponent<battle::Spawner_CS>();
    spawner->tankPrefab = {engine().FindTemplate("AI_Tank_A")};
    spawner->isPlayer = false;
    spawner->relationship = relationship;
    o->SetActive(true);
    return spawner;
  }
};

TEST_P(PhoneDifficulty, EasesOnlyTheEnemyTanksOnPhones) {
  engine::Application::SetPlatform(GetParam().platform);
  BakedGround();
  Controller();
  battle::Spawner_CS* enemy = Spawner(1, 0);
  // Set 20 units aside so that the two tanks do not spawn inside each other.
  battle::Spawner_CS* friendly = Spawner(0, 20);
  // Created after both spawners and before the first frame; the tanks would otherwise be built
  // with their full values.
  engine::GameObject::Create("Difficulty")->AddComponent<battle::Mobile_Difficulty_Manager_CS>();
  Frames(1);
  EXPECT_EQ(engine::FindObjectOfType<battle::Mobile_Difficulty_Manager_CS>() != nullptr, GetParam().eased)
      << "the manager stays only on phones";
  engine::GameObject& tank = *enemy->currentTank;
  // On phones 100 becomes 75 for durability and attack, while the reload time grows from 4 to 6 s.
  const float scale = GetParam().eased ? 0.75f : 1;
  EXPECT_FLOAT_EQ(tank.GetComponent<vehicle::Damage_Control_CS>()->durability, 100 * scale);
  EXPECT_FLOAT_EQ(tank.GetComponentInChildren<vehicle::Fire_Spawn_CS>()->attackForce, 100 * scale);
  EXPECT_FLOAT_EQ(tank.GetComponentInChildren<vehicle::Fire_Control_CS>()->reloadTime, GetParam().eased ? 6 : 4);
  EXPECT_FLOAT_EQ(enemy->maxSpeed, 7);
  // Both the friendly slot and the tank made from it are checked, since easing either one would be
  // wrong.
  EXPECT_FLOAT_EQ(friendly->durability, 100);
  EXPECT_FLOAT_EQ(friendly->currentTank->GetComponent<vehicle::Damage_Control_CS>()->durability, 100);
}

INSTANTIATE_TEST_SUITE_P(Platforms, PhoneDifficulty,
                         ::testing::Values(PlatformCase{"desktop", RuntimePlatform::Desktop, false},
                                           PlatformCase{"android", RuntimePlatform::Android, true},
                                           PlatformCase{"iphone", RuntimePlatform::IPhone, true}),
                         testsupport::ByWhat());

}  // namespace
}  // namespace battletest
