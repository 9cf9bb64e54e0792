// Firing, shell hits by angle, what a shell credits the slot that fired it, the first five
// seconds' immunity, and the destruction checks of a tipped or fallen tank.
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/colliders.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"
#include "battle/spawner_cs.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/case_name.h"
#include "vehicle/barrel_control_cs.h"
#include "vehicle/bullet_nav_cs.h"
#include "vehicle/damage_control_cs.h"
#include "vehicle/fire_control_cs.h"

namespace battletest {
namespace {

// Target and Shoot share one geometry: the plate is centred at z = 10 and 0.5 deep, so its near
// face lies at z = 9.75, the point Shoot aims at. Moving or resizing the plate means changing
// Shoot as well.
class Weapons : public BattleScene {
 protected:
  // A target face: a box on the hull layer whose root carries the damage part.
  vehicle::Damage_Control_CS* Target() {
    engine::GameObject* root = engine::GameObject::Create("Target");
    auto* damage = root->AddComponent<vehicle::Damage_Control_CS>();
    engine::GameObject* plate = engine::GameObject::Create("Plate", &root->transform());
    plate->SetLayer(11);
    plate->transform().SetPosition({0, 2, 10});
    plate->AddComponent<engine::BoxCollider>()->size = {6, 4, 0.5f};
    return damage;
  }
  // A shell fired at the plate's face from 8 units out, at this angle from its normal.
  void Shoot(float degreesFromNormal, float attack, battle::Spawner_CS* firedFrom = nullptr) {
    // Backing off 8 units along the flight direction makes each angle strike the same point. Head
    // on, the shell starts at z = 1.75; at 45 degrees it starts at x = -5.66, z = 4.09. At 100
    // units a second it arrives after about 0.08 s.
    const engine::Vector3 dir = engine::Quaternion::Euler(0, degreesFromNormal, 0) * engine::Vector3::forward();
    engine::GameObject* shell = engine::Instantiate(engine::TemplateRef{engine_->FindTemplate("Shell")},
                                                    engine::Vector3(0, 2, 9.75f) - dir * 8,
                                                    engine::Quaternion::LookRotation(dir));
    // Attack force and firing slot are filled in before any frame runs, so they are in place when
    // the shell hits. Without a slot, firedFrom stays null.
    shell->GetComponent<vehicle::Bullet_Nav_CS>()->attackForce = attack;
    shell->GetComponent<vehicle::Bullet_Nav_CS>()->spawnerScript = firedFrom;
    shell->GetComponent<engine::Rigidbody>()->SetVelocity(dir * 100);
  }
};

TEST_F(Weapons, HoldingFireFiresEveryReloadTime) {
  FlatGround();
  Controller();
  engine::GameObject* tank = Tank("Tank_A", {0, 1.3f, 0}, 0, true, 0);
  Seconds(1);
  auto* fire = tank->GetComponentInChildren<vehicle::Fire_Control_CS>();
  std::vector<double> shots;
  Hold("Fire_Press");
  // Starting as ready lets the first shot count, since a shot is seen as isReady going from true
  // to false between two frames.
  bool wasReady = true;
  for (int i = 0; i < 60 * 10; ++i) {
    Frames(1);
    if (wasReady && !fire->isReady) shots.push_back(engine::Time::timeAsDouble());
    wasReady = fire->isReady;
  }
  ASSERT_EQ(shots.size(), 3u);
  // Shots are only noticed at frame ends, so the gap between two of them may differ from the
  // reload time by a frame or so.
  EXPECT_NEAR(shots[1] - shots[0], fire->reloadTime, 2 * kFrame);
  EXPECT_NEAR(shots[2] - shots[1], fire->reloadTime, 2 * kFrame);
}

// The expected damage is the attack force times the cosine of the angle from the plate's normal:
// 100 × cos 45° = 70.71.
struct AngleCase {
  const char* what;
  float degrees, damage;
  friend void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.what; }
};

class ShellAngles : public Weapons, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(ShellAngles, DealTheAngleFactorOfTheAttackForce) {
  auto* damage = Target();
  Seconds(5.2);  // past the immunity
  Shoot(GetParam().degrees, 100);
  Seconds(0.5);
  // The target starts with a durability of 300, so the difference is what this one shell took.
  EXPECT_NEAR(300 - damage->durability, GetParam().damage, 1.0f);
  EXPECT_TRUE(engine::FindObjectsOfType<vehicle::Bullet_Nav_CS>().empty());
}

INSTANTIATE_TEST_SUITE_P(Weapons, ShellAngles,
                         ::testing::Values(AngleCase{"head on", 0, 100}, AngleCase{"45 degrees", 45, 70.71f}),
                         testsupport::ByWhat());

TEST_F(Weapons, NoDamageInTheFirstFiveSeconds) {
  auto* damage = Target();
  // The shot lands about 1.1 s after the target appears, well inside the five seconds.
  Seconds(1);
  Shoot(0, 100);
  Seconds(0.5);
  EXPECT_EQ(damage->durability, 300);
}

TEST_F(Weapons, OnlyTheKillingShellCreditsTheFiringSlot) {
  auto* damage = Target();
  engine::GameObject* slotObject = engine::GameObject::Create("Slot");
  slotObject->SetActive(false);  // a bare score keeper, spawning nothing
  auto* slot = slotObject->AddComponent<battle::Spawner_CS>();
  Seconds(5.5);
  // An attack force of 1 wounds the target without destroying it, so the slot must still show no
  // kill. The damage pointer is not read again after the second, killing shell.
  Shoot(0, 1, slot);
  Seconds(0.5);
  EXPECT_LT(damage->durability, 300);
  EXPECT_EQ(slot->scoreKills, 0);
  Shoot(0, 1e6f, slot);
  Seconds(0.5);
  EXPECT_EQ(slot->scoreKills, 1);
}

struct CreditCase {
  const char* what;
  double after;  // seconds from the target's start to the shot
  float attack;
  int hits, kills;
  float damage;  // durability taken, never more than the 300 the target had
  friend void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.what; }
};

class ShellCredits : public Weapons, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(ShellCredits, TheFiringSlotTheDurabilityTaken) {
  const CreditCase& c = GetParam();
  // Held as a Ref because the strongest case destroys the target before the checks run; the Ref
  // then tests false, and the last check counts the durability as 0.
  const engine::Ref<vehicle::Damage_Control_CS> target = Target();
  engine::GameObject* slotObject = engine::GameObject::Create("Slot");
  slotObject->SetActive(false);
  auto* slot = slotObject->AddComponent<battle::Spawner_CS>();
  Seconds(c.after);
  Shoot(0, c.attack, slot);
  Seconds(0.5);
  // A shell that strikes an immune target counts as no hit at all, so its case expects zeros
  // throughout.
  EXPECT_EQ(slot->scoreHits, c.hits);
  EXPECT_EQ(slot->scoreKills, c.kills);
  EXPECT_NEAR(slot->scoreDamage, c.damage, 1.0f);  // the shell falls a little on its way
  // Ties the score to the durability really lost, not to the attack force: a shell of 1e6 against
  // 300 is credited with 300.
  EXPECT_FLOAT_EQ(slot->scoreDamage, 300 - (target ? target->durability : 0));
}

INSTANTIATE_TEST_SUITE_P(Weapons, ShellCredits,
                         ::testing::Values(CreditCase{"immune target", 1, 100, 0, 0, 0},
                                           CreditCase{"part of its durability", 5.5, 100, 1, 0, 100},
                                           CreditCase{"more than it has left", 5.5, 1e6f, 1, 1, 300}),
                         testsupport::ByWhat());

TEST_F(Weapons, TwoKillingShotsInOneStepDestroyOnce) {
  FlatGround();
  auto* controller = Controller();
  engine::GameObject* enemy = Tank("Tank_A", {0, 1.3f, 0}, 0, false, 1);
  Seconds(5.5);
  auto* damage = Damage(enemy);
  // Both calls come before another frame runs, so the second meets a tank already destroyed but
  // perhaps not yet cleared away. Only the first may return true, and the controller must count a
  // single kill.
  EXPECT_TRUE(damage->Get_Damage(1000));
  EXPECT_FALSE(damage->Get_Damage(1000));
  Frames(2);
  EXPECT_EQ(controller->enemyKilledCount, 1);
}

// Each case breaks one limit alone: the first rolls the hull to 100 degrees, past 90, at a normal
// height; the second keeps it level but puts it at y = -11.
struct UpsetCase {
  const char* what;
  engine::Vector3 position;
  float roll;
  friend void PrintTo(const UpsetCase& c, std::ostream* os) { *os << c.what; }
};

class Upset : public BattleScene, public ::testing::WithParamInterface<UpsetCase> {};

TEST_P(Upset, DestroysTheTank) {
  const UpsetCase& c = GetParam();
  FlatGround();
  Controller();
  engine::GameObject* tank = Tank("Tank_A", {0, 1.3f, 0}, 0, true, 0);
  Seconds(1);
  // The body is placed directly, without driving, and the three frames that follow give the tank's
  // own checks time to notice.
  Hull(tank)->SetPosition(c.position);
  Hull(tank)->SetRotation(engine::Quaternion::Euler(0, 0, c.roll));
  Frames(3);
  EXPECT_TRUE(tank->CompareTag("Finish")) << c.what;
  EXPECT_EQ(Damage(tank), nullptr) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Damage, Upset,
                         ::testing::Values(UpsetCase{"tipped over", {0, 3, 0}, 100},
                                           UpsetCase{"fallen below the kill height", {0, -11, 0}, 0}),
                         testsupport::ByWhat());

}  // namespace
}  // namespace battletest
