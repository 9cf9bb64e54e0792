// Synchronised variables: dirty bits, the two serialisation modes, hooks and
// the host's hook guard.
#include "tests/platform/net/net_fixture.h"

namespace nettest {
namespace {

// What one OnSerialize call wrote, together with its claim that something had changed.
struct StateBytes {
  std::vector<std::uint8_t> bytes;
  bool changed;
};

// Calls the component directly, without the layer that clears the mask after sending. The dirty
// bits therefore survive, and one change can be serialised several times in a row.
StateBytes Serialize(Counter& c, bool initial) {
  net::NetWriter w;
  const bool changed = c.OnSerialize(w, initial);
  return {w.bytes(), changed};
}

TEST_F(NetTest, SettersMarkOnlyRealChangesAndACleanUpdateIsTheMaskAlone) {
  LoadScene();
  Counter& c = *counter();
  // Both values equal what the fields already hold, so neither call may set a bit.
  c.NetworkisFinished(false);
  c.NetworkfriendKilledCount(0);
  EXPECT_EQ(c.syncVarDirtyBits(), 0u);
  const StateBytes clean = Serialize(c, false);
  EXPECT_FALSE(clean.changed);
  // The single byte is an empty mask.
  EXPECT_EQ(clean.bytes, std::vector<std::uint8_t>{0});
  c.NetworkenemyKilledCount(3);
  EXPECT_EQ(c.syncVarDirtyBits(), 2u);
  const StateBytes one = Serialize(c, false);
  EXPECT_TRUE(one.changed);
  // Mask 2 for the enemy count, then its value 3. The other two variables take no bytes.
  EXPECT_EQ(one.bytes, (std::vector<std::uint8_t>{2, 3}));
  const StateBytes all = Serialize(c, true);
  EXPECT_EQ(all.bytes, (std::vector<std::uint8_t>{0, 3, 0})) << "initial state: every variable, no mask";
}

TEST_F(NetTest, TheHostRunsTheHookOnceSynchronouslyAndTheLayerClearsTheMaskAfterSending) {
  LoadScene();
  auto* t = StartHost();
  Frame();
  FakePeer peer = Join(t);
  // Drops what joining produced, so the next Take shows only what the change below causes.
  peer.Take();
  Counter& c = *counter();
  c.NetworkfriendKilledCount(2);
  EXPECT_EQ(c.friendHooks, std::vector<int>{2}) << "once, at the set, on the host";
  EXPECT_EQ(c.friendKilledCount, 2);
  EXPECT_EQ(c.syncVarDirtyBits(), 1u);
  // The change leaves on a later frame, so step until the mask is clear, but at most six times so
  // that a stuck mask fails the test instead of looping.
  for (int i = 0; i < 6 && c.syncVarDirtyBits(); ++i) Frame();
  EXPECT_EQ(c.syncVarDirtyBits(), 0u);
  const auto updates = FakePeer::OfType(peer.Take(), net::MsgType::Update);
  ASSERT_EQ(updates.size(), 1u);
  auto r = updates[0].reader();
  std::uint32_t netId, components, length, mask;
  std::int32_t value;
  // An object's entry is its net id, a components field, a length and then the bytes OnSerialize
  // wrote, here mask 1 and value 2. Reaching the end shows that no second object follows.
  ASSERT_TRUE(r.ReadPackedUInt32(netId) && r.ReadPackedUInt32(components) && r.ReadPackedUInt32(length) &&
              r.ReadPackedUInt32(mask) && r.ReadPackedInt32(value));
  EXPECT_EQ(netId, c.netId());
  EXPECT_EQ(components, 1u);
  EXPECT_EQ(mask, 1u);
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(c.friendHooks.size(), 1u);

  // Two objects changed in one tick travel in one Update, the second id as the step from the first.
  Counter& tank = *SpawnTank()->GetComponent<Counter>();
  // Lets the spawn go out and discards it, so the next Take starts with the two changes.
  Frame();
  peer.Take();
  c.NetworkfriendKilledCount(3);
  tank.NetworkfriendKilledCount(4);
  for (int i = 0; i < 6 && c.syncVarDirtyBits(); ++i) Frame();
  const auto both = FakePeer::OfType(peer.Take(), net::MsgType::Update);
  ASSERT_EQ(both.size(), 1u);
  auto b = both[0].reader();
  std::uint32_t step, second;
  std::int32_t first, other;
  ASSERT_TRUE(b.ReadPackedUInt32(netId) && b.ReadPackedUInt32(components) && b.ReadPackedUInt32(length) &&
              b.ReadPackedUInt32(mask) && b.ReadPackedInt32(first) && b.ReadPackedUInt32(step) &&
              b.ReadPackedUInt32(components) && b.ReadPackedUInt32(length) && b.ReadPackedUInt32(mask) &&
              b.ReadPackedInt32(other));
  // Ids after the first travel as differences: with objects 1 and 4 the second would be sent as 3.
  second = netId + step;
  EXPECT_EQ(netId, c.netId());
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, tank.netId());
  EXPECT_EQ(other, 4);
  EXPECT_TRUE(b.atEnd());
}

TEST_F(NetTest, AClientUpdateWithBitsOneAndFourRunsOneHookAndStoresTheFlag) {
  LoadScene();
  Counter& c = *counter();
  // Written straight to the field so no bit is set. The 7 would change if the reader touched a
  // variable whose bit is absent.
  c.enemyKilledCount = 7;
  net::NetWriter w;
  // Mask 5 leaves out bit 2, so the flag follows the friend count directly, with no place kept for
  // the enemy count.
  w.WritePackedUInt32(1u | 4u);
  w.WritePackedInt32(5);
  w.WriteBool(true);
  net::NetReader r(w.bytes().data(), w.size());
  c.OnDeserialize(r, false);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(c.friendHooks, std::vector<int>{5});
  EXPECT_EQ(c.friendKilledCount, 5);
  EXPECT_TRUE(c.isFinished);
  EXPECT_TRUE(c.enemyHooks.empty());
  EXPECT_EQ(c.enemyKilledCount, 7);

  // The initial state of a late joiner stores directly: no hook.
  net::NetWriter init;
  init.WritePackedInt32(9);
  init.WritePackedInt32(4);
  init.WriteBool(true);
  net::NetReader ri(init.bytes().data(), init.size());
  c.OnDeserialize(ri, true);
  EXPECT_EQ(c.friendKilledCount, 9);
  EXPECT_EQ(c.enemyKilledCount, 4);
  // Still the one entry from the update above, although the count has changed to 9.
  EXPECT_EQ(c.friendHooks.size(), 1u);
  EXPECT_TRUE(c.enemyHooks.empty());
}

TEST_F(NetTest, ALateClientGetsTheCurrentCountsInTheInitialStateAndNoRemovedSceneObject) {
  LoadScene();
  auto* t = StartHost();
  Frame();
  counter()->NetworkfriendKilledCount(3);
  counter()->NetworkisFinished(true);
  engine::Destroy(engine::GameObject::Find("Crate"));  // a broken crate
  // Gives the host time to handle the removal and the changed values before anyone joins, so the
  // newcomer can learn of them only through its joining messages.
  Frame(10);
  FakePeer late = Join(t);
  const auto got = late.Take();
  const auto removed = FakePeer::OfType(got, net::MsgType::SceneRemoved);
  ASSERT_EQ(removed.size(), 1u);
  std::uint32_t sceneId;
  removed[0].reader().ReadPackedUInt32(sceneId);
  EXPECT_EQ(sceneId, 2u);
  const auto scene = FakePeer::OfType(got, net::MsgType::SceneObject);
  ASSERT_EQ(scene.size(), 1u) << "the controller only; the crate is gone";
  auto r = scene[0].reader();
  std::uint32_t id, netId, components, length;
  std::int32_t friends, enemies;
  bool finished;
  // No mask stands between the length and the first count, because this is the initial layout: 3,
  // 0 and true, including the enemy count that never changed.
  ASSERT_TRUE(r.ReadPackedUInt32(id) && r.ReadPackedUInt32(netId) && r.ReadPackedUInt32(components) &&
              r.ReadPackedUInt32(length) && r.ReadPackedInt32(friends) && r.ReadPackedInt32(enemies) &&
              r.ReadBool(finished));
  EXPECT_EQ(id, 1u);
  EXPECT_EQ(friends, 3);
  EXPECT_EQ(enemies, 0);
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace nettest
