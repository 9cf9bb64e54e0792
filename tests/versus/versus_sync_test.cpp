// The networked classes' synchronised variables: each setter's bit, the two
// serialisation modes in bit order, and the controller's hooks on an update.
#include <functional>

#include "tests/versus/versus_fixture.h"

namespace versustest {
namespace {

using versus::Versus_ID_Control_CS;

// One row per synchronised variable: a label for failures, a call of its setter and the mask that
// this call alone must leave.
struct Setter {
  const char* name;
  std::function<void(Versus_ID_Control_CS&)> set;
  std::uint32_t bit;
};

TEST_F(VersusTest, EachIdentitySetterMarksItsOwnBitAndOnlyOnAChange) {
  LoadScene({});
  auto* object = engine::GameObject::Create("Tank");
  auto& id = *object->AddComponent<Versus_ID_Control_CS>();
  // Each value has to differ from the fresh object's, or the setter would mark nothing:
  // aiActionType starts at 2, so it gets 0, and maxSpeed starts at 7, so it gets 9. The bits
  // double from row to row, 1 to 2048.
  const std::vector<Setter> setters = {
      {"relationship", [](auto& i) { i.Networkrelationship(1); }, 1},
      {"killCount", [](auto& i) { i.NetworkkillCount(2); }, 2},
      {"aiActionType", [](auto& i) { i.NetworkaiActionType(0); }, 4},
      {"wheelLeftRate", [](auto& i) { i.NetworkwheelLeftRate(0.5f); }, 8},
      {"wheelRightRate", [](auto& i) { i.NetworkwheelRightRate(-1.2f); }, 16},
      {"turretAng", [](auto& i) { i.NetworkturretAng(30); }, 32},
      {"cannonAng", [](auto& i) { i.NetworkcannonAng(-4); }, 64},
      {"maxSpeed", [](auto& i) { i.NetworkmaxSpeed(9); }, 128},
      {"attackForce", [](auto& i) { i.NetworkattackForce(150); }, 256},
      {"bulletVelocity", [](auto& i) { i.NetworkbulletVelocity(300); }, 512},
      {"reloadTime", [](auto& i) { i.NetworkreloadTime(3); }, 1024},
      {"recoilForce", [](auto& i) { i.NetworkrecoilForce(4000); }, 2048},
  };
  for (const Setter& s : setters) {
    id.ClearAllDirtyBits();
    s.set(id);
    EXPECT_EQ(id.syncVarDirtyBits(), s.bit) << s.name;
    // Drops the bit of the first call, so a 0 after the second one shows that the setter compared
    // values.
    id.ClearAllDirtyBits();
    s.set(id);
    EXPECT_EQ(id.syncVarDirtyBits(), 0u) << s.name << ": the same value again sets no bit";
  }
  net::NetWriter clean;
  // The loop ends with no bit set. The result is false, but the mask is written all the same.
  EXPECT_FALSE(id.OnSerialize(clean, false));
  EXPECT_EQ(clean.bytes(), std::vector<std::uint8_t>{0}) << "a clean update is the mask 0 alone";
}

TEST_F(VersusTest, IdentityStateTravelsInBitOrderWholeOrByMask) {
  LoadScene({});
  // Two objects in one scene play sender and receiver; just the bytes pass between them.
  auto& from = *engine::GameObject::Create("From")->AddComponent<Versus_ID_Control_CS>();
  auto& to = *engine::GameObject::Create("To")->AddComponent<Versus_ID_Control_CS>();
  from.Networkrelationship(1);
  from.NetworkkillCount(2);
  from.NetworkwheelRightRate(-1.2f);
  from.NetworkrecoilForce(4000);

  net::NetWriter initial;
  // The whole state leaves the dirty bits out of account and carries no mask: 3 + 36 = 39 bytes
  // are all values, including those never set here.
  ASSERT_TRUE(from.OnSerialize(initial, true));
  // relationship, killCount, aiActionType packed; nine floats of 4 bytes.
  EXPECT_EQ(initial.size(), 3u + 9u * 4u);
  net::NetReader r(initial.bytes().data(), initial.size());
  to.OnDeserialize(r, true);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(to.relationship, 1);
  EXPECT_EQ(to.killCount, 2);
  EXPECT_EQ(to.aiActionType, 2);
  EXPECT_EQ(to.wheelRightRate, -1.2f);
  EXPECT_EQ(to.recoilForce, 4000);
  EXPECT_EQ(to.maxSpeed, 7);

  // Starts from an empty mask, so the four setters called earlier add nothing to the update.
  from.ClearAllDirtyBits();
  from.NetworkturretAng(45);
  from.NetworkmaxSpeed(9);
  net::NetWriter update;
  ASSERT_TRUE(from.OnSerialize(update, false));
  EXPECT_EQ(update.size(), 2u + 2u * 4u) << "mask 32|128 (two bytes packed), then the two floats";
  net::NetReader u(update.bytes().data(), update.size());
  to.OnDeserialize(u, false);
  EXPECT_TRUE(u.atEnd());
  EXPECT_EQ(to.turretAng, 45);
  EXPECT_EQ(to.maxSpeed, 9);
  // Bit 64 lies between the two bits sent. Had the reader not skipped it, cannonAng would have
  // taken the bytes meant for maxSpeed.
  EXPECT_EQ(to.cannonAng, 0);
}

TEST_F(VersusTest, AControllerUpdateWithBitsOneAndFourRunsTheFriendHookAndStoresTheFlag) {
  LoadScene({});
  auto& c = controller();
  // Set beforehand to show that a variable whose bit is missing, here 2, keeps its value.
  c.enemyKilledCount = 2;
  net::NetWriter w;
  // The mask is 5, and the values follow in rising bit order: the friend count for 1, the flag for
  // 4.
  w.WritePackedUInt32(1u | 4u);
  w.WritePackedInt32(3);
  w.WriteBool(true);
  net::NetReader r(w.bytes().data(), w.size());
  c.OnDeserialize(r, false);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(c.friendKilledCount, 3);
  EXPECT_EQ(c.enemyKilledCount, 2);
  EXPECT_TRUE(c.isFinished);

  net::NetWriter again;
  ASSERT_TRUE(c.OnSerialize(again, true));
  // Whole state again has no mask: counts 3 and 2, then true as 1, one byte each.
  EXPECT_EQ(again.bytes(), (std::vector<std::uint8_t>{3, 2, 1}));
}

}  // namespace
}  // namespace versustest
