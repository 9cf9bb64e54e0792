// A client applying what its host sends: spawns with their initial state and
// player binding before the object's first frame, removals, late state.
#include "tests/platform/net/net_fixture.h"

namespace nettest {
namespace {

// The roles are reversed here: the code under test is the client, and a FakePeer plays the host
// with messages written by hand.
class Client : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    auto transport = std::make_unique<net::LoopbackTransport>();
    // The peer has to be added before the transport is moved into StartClient, because the local
    // pointer is null afterwards.
    host_ = std::make_unique<FakePeer>(transport->AddPeer());
    net_->StartClient(std::move(transport));
    LoadScene();
    Frame();
    net::NetWriter welcome = net::BeginMessage(net::MsgType::Welcome);
    welcome.WritePackedUInt32(1);
    welcome.WriteString("nettest");
    welcome.WriteFloat(0);
    host_->SendMessage(welcome);
    Frame();
    // The client must answer the welcome with exactly one Ready. Taking the inbox also removes the
    // joining traffic, so later checks start empty.
    const auto got = host_->Take();
    ASSERT_EQ(FakePeer::OfType(got, net::MsgType::Ready).size(), 1u);
  }
  // The counter's initial state: friend, enemy, finished.
  static void CounterState(net::NetWriter& w, std::uint32_t component, int friends) {
    // The state is written to its own buffer first because its byte length has to precede it.
    net::NetWriter part;
    part.WritePackedInt32(friends);
    part.WritePackedInt32(0);
    part.WriteBool(false);
    // One bit per networked component: component 1 gives 2, component 0 gives 1.
    w.WritePackedUInt32(1u << component);
    w.WritePackedUInt32(std::uint32_t(part.size()));
    w.WriteBytes(part.bytes());
  }
  // The fields must stay in the order the client reads them. Flags of 3 make the tank this
  // client's own player; 0 makes it someone else's.
  net::NetWriter SpawnTank(std::uint32_t netId, std::uint8_t flags, int friends) {
    net::NetWriter w = net::BeginMessage(net::MsgType::Spawn);
    w.WritePackedUInt32(netId);
    w.WriteString("Test_Tank");
    w.WriteByte(flags);
    w.WritePackedUInt32(0);
    w.WriteVector3({5, 0, 5});
    w.WriteQuaternion({});
    CounterState(w, 1, friends);  // the counter is the tank's second networked component
    return w;
  }
  std::unique_ptr<FakePeer> host_;
};

TEST_F(Client, ASpawnedObjectHasItsStateAndPlayerBindingBeforeItsFirstFrame) {
  // Both spawns arrive before a single frame, so objects, state and ownership must all be in place
  // when that frame first runs them.
  host_->SendMessage(SpawnTank(40, 3, 6));
  host_->SendMessage(SpawnTank(41, 0, 2));
  Frame();
  auto* mine = net_->FindIdentity(40);
  auto* other = net_->FindIdentity(41);
  ASSERT_TRUE(mine && other);
  EXPECT_TRUE(mine->GetComponent<Tank>()->localAtStart);
  EXPECT_FALSE(other->GetComponent<Tank>()->localAtStart);
  // The component recorded this value when it started, so 6 shows that the state was applied
  // earlier and not patched in later.
  EXPECT_EQ(mine->GetComponent<Counter>()->countAtStart, 6);
  EXPECT_EQ(other->GetComponent<Counter>()->countAtStart, 2);
  EXPECT_TRUE(other->GetComponent<Counter>()->friendHooks.empty()) << "no hook for an initial state";
  EXPECT_FALSE(mine->isServer());
  EXPECT_TRUE(mine->isClient());
  EXPECT_EQ(mine->transform().position().x, 5);

  // The command of its own tank goes to the host; it runs nothing here.
  mine->GetComponent<Tank>()->CmdFire({}, {}, {0, 0, 9});
  Frame();
  const auto commands = FakePeer::OfType(host_->Take(), net::MsgType::Command);
  // The call is turned into one message to the host, sent by the end of the frame, while the local
  // fired count stays at 0.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(mine->GetComponent<Tank>()->fired, 0);

  net::NetWriter unspawn = net::BeginMessage(net::MsgType::Unspawn);
  unspawn.WritePackedUInt32(41);
  host_->SendMessage(unspawn);
  Frame();
  EXPECT_EQ(net_->FindIdentity(41), nullptr);
  // Checks that the object itself is gone, not just its entry in the id lookup.
  EXPECT_EQ(engine::FindObjectsOfType<Tank>().size(), 1u);
}

TEST_F(Client, SceneObjectsGoLiveWithTheHostsStateAndRemovedOnesGo) {
  net::NetWriter scene = net::BeginMessage(net::MsgType::SceneObject);
  // The first number selects an object already in the scene (1 is the counter, 2 the crate); the
  // second is the network id it takes on.
  scene.WritePackedUInt32(1);
  scene.WritePackedUInt32(7);
  CounterState(scene, 0, 4);
  host_->SendMessage(scene);
  net::NetWriter removed = net::BeginMessage(net::MsgType::SceneRemoved);
  removed.WritePackedUInt32(2);
  host_->SendMessage(removed);
  Frame();
  EXPECT_EQ(counter()->netId(), 7u);
  EXPECT_EQ(counter()->friendKilledCount, 4);
  EXPECT_EQ(engine::GameObject::Find("Crate"), nullptr);

  // Updates, remote calls and their failures.
  net::NetWriter update = net::BeginMessage(net::MsgType::Update);
  update.WritePackedUInt32(7);
  update.WritePackedUInt32(1);
  // Byte length of the state that follows: the field mask, the number 5 and the bool take one byte
  // each.
  update.WritePackedUInt32(3);
  // An update carries a mask of changed fields, unlike an initial state, which lists every field.
  // Bits 0 and 2 stand for the friend count and the finished flag; the enemy count, bit 1, is left
  // out of the data.
  update.WritePackedUInt32(1u | 4u);
  update.WritePackedInt32(5);
  update.WriteBool(true);
  host_->SendMessage(update);
  net::NetWriter rpc = net::BeginMessage(net::MsgType::Rpc);
  rpc.WritePackedUInt32(Counter::kRpcRpcShow_Message);
  rpc.WritePackedUInt32(7);
  rpc.WriteString("Defeat");
  rpc.WriteFloat(2);
  rpc.WriteColor({});
  host_->SendMessage(rpc);
  net::NetWriter stale = net::BeginMessage(net::MsgType::Update);  // an object gone a moment ago
  stale.WritePackedUInt32(99);
  stale.WritePackedUInt32(0);
  host_->SendMessage(stale);
  Frame();
  // The hook saw 5 but not the initial 4: updates trigger it, initial state does not.
  EXPECT_EQ(counter()->friendHooks, std::vector<int>{5});
  EXPECT_TRUE(counter()->isFinished);
  EXPECT_EQ(counter()->messages, std::vector<std::string>{"Defeat"});
  // Covers the stale update too: an unknown id is passed over without a warning.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);

  net::NetWriter broken = net::BeginMessage(net::MsgType::Update);
  broken.WritePackedUInt32(7);
  broken.WritePackedUInt32(1);
  broken.WritePackedUInt32(9);  // longer than what follows
  host_->SendMessage(broken);
  Frame();
  EXPECT_TRUE(engine::Log::Contains("Dropped a malformed message from the host: Update of object 7: state: truncated."));

  // One Update carries several objects; a fault anywhere in it drops all of them.
  struct BadBatch {
    // Ids after the first are sent as steps from the previous one. After object 7, a step of 1
    // means object 8, and a step of 0 would repeat 7, which is refused as out of order.
    std::uint32_t secondStep;
    std::uint32_t secondLength;
    const char* warning;
  };
  for (const BadBatch& bad : {BadBatch{0, 0, "Update: object ids out of order."},
                              BadBatch{1, 9, "Update of object 8: state: truncated."}}) {
    engine::Log::Clear();
    net::NetWriter batch = net::BeginMessage(net::MsgType::Update);
    // The first entry is valid and would set the count to 9. The count staying at 5 shows that the
    // whole batch is checked before any of it is applied.
    batch.WritePackedUInt32(7);
    batch.WritePackedUInt32(1);
    batch.WritePackedUInt32(2);
    batch.WritePackedUInt32(1u);
    batch.WritePackedInt32(9);
    batch.WritePackedUInt32(bad.secondStep);
    batch.WritePackedUInt32(1);
    // In the second case this promises 9 bytes and the message ends here. The fault is reported
    // for object 8 although this test never spawned one.
    batch.WritePackedUInt32(bad.secondLength);
    host_->SendMessage(batch);
    Frame();
    EXPECT_EQ(counter()->friendKilledCount, 5) << bad.warning;
    EXPECT_TRUE(engine::Log::Contains(std::string("Dropped a malformed message from the host: ") + bad.warning));
  }
}

TEST_F(Client, TheHostLeavingIsReportedOnce) {
  std::vector<std::string> reasons;
  net_->onHostLost = [&](const std::string& r) { reasons.push_back(r); };
  host_->Close();
  // The second frame would expose a report repeated every frame.
  Frame(2);
  EXPECT_EQ(reasons, std::vector<std::string>{"The host has left the game."});
  EXPECT_TRUE(net_->hostLost());
}

}  // namespace
}  // namespace nettest
