// The networked battle's rules on a host: slots claimed by connections in
// hierarchy order, the spawner's settings in every fresh tank, kill counting
// and the mission's end, respawns, and a client that leaves mid-battle.
#include "tests/versus/versus_fixture.h"

namespace versustest {
namespace {

// The tests lay out slots, start a server and step two frames so that the slots fill, then destroy
// tanks or connect and close fake peers. Results are read from the controller's lists and counts,
// the spawners and the large text. A destruction is counted inside the broadcast itself, so counts
// are checked with no frame in between, while spawns, respawns and departures need frames to pass.
// Relationship 0 is the host's side, kept in friendList, and 1 the client's, kept in enemyList;
// each killed count holds that side's losses.
TEST_F(VersusTest, TheHostTakesTheFirstPlayerSlotAndAJoinerTheNextWithTheSlotsSettings) {
  LoadScene();
  auto* t = StartHost();
  Frame(2);
  ASSERT_NE(tankOf("Host_Player"), nullptr);
  EXPECT_TRUE(tankOf("Host_Player")->isLocalPlayer());
  EXPECT_NE(tankOf("Host_AI"), nullptr) << "AI slots spawn in the server's first frame";
  EXPECT_NE(tankOf("Client_AI"), nullptr);
  EXPECT_EQ(tankOf("Client_Player_1"), nullptr) << "a player slot waits for a connection";

  nettest::FakePeer peer = Join(t);
  Frame(2);
  versus::Versus_ID_Control_CS* clientTank = tankOf("Client_Player_1");
  ASSERT_NE(clientTank, nullptr);
  EXPECT_EQ(tankOf("Client_Player_2"), nullptr);
  EXPECT_FALSE(clientTank->isLocalPlayer()) << "the joiner's tank is its own, not the host's";
  EXPECT_EQ(clientTank->connectionToClient(), net_->connections().back());
  EXPECT_EQ(clientTank->relationship, 1);
  EXPECT_EQ(clientTank->attackForce, 150) << "the slot's values, not the template's";
  EXPECT_EQ(clientTank->maxSpeed, 9);
  EXPECT_EQ(clientTank->aiActionType, 2);

  auto& c = controller();
  EXPECT_EQ(c.friendList.size(), 2u);
  EXPECT_EQ(c.enemyList.size(), 2u);
}

TEST_F(VersusTest, DestructionsCountOnceForTheOtherTeamWithSidedPointMessages) {
  // The fourth value makes Client_AI worth 2. The goal of 5 lies above both totals reached here, 1
  // and 2, so the battle stays open.
  LoadScene({{"Host_Player", true, 0}, {"Host_AI", false, 0}, {"Client_AI", false, 1, 2}}, 5);
  StartHost();
  Frame(2);
  auto& c = controller();
  DestroyTank(tankOf("Host_AI"));
  // The loss is the host side's, so the point in the message goes to the client's.
  EXPECT_EQ(c.friendKilledCount, 1);
  EXPECT_EQ(largeText(), "Client +1 pt");
  EXPECT_EQ(spawner("Host_AI").scoreKilled, 1);
  // The wreck leaves the list at once, though the slot still holds it as its current tank, as the
  // next line relies on.
  EXPECT_EQ(c.friendList.size(), 1u);
  EXPECT_TRUE(tankOf("Host_AI")->gameObject().CompareTag("Finish"));

  DestroyTank(tankOf("Host_AI"));
  EXPECT_EQ(c.friendKilledCount, 1) << "a wreck hearing \"Destroy\" again counts nothing";
  EXPECT_EQ(spawner("Host_AI").scoreKilled, 1);

  DestroyTank(tankOf("Client_AI"));
  EXPECT_EQ(c.enemyKilledCount, 2) << "a tank worth 2 gives 2 at once";
  EXPECT_EQ(largeText(), "Host +2 pt");
  EXPECT_FALSE(c.isFinished);
}

TEST_F(VersusTest, WithAGoalOfZeroTheClientTeamsGoalIsTestedFirst) {
  // With a goal of 0 both sides meet it at the first count: the host's losses are 0 and the
  // client's 1. The message therefore shows which side is tested first, even though the host's
  // side made the kill.
  LoadScene({{"Host_Player", true, 0}, {"Client_AI", false, 1}}, 0);
  StartHost();
  Frame(2);
  DestroyTank(tankOf("Client_AI"));
  auto& c = controller();
  EXPECT_TRUE(c.isFinished);
  EXPECT_EQ(largeText(), "Client Team Wins");
  EXPECT_FALSE(spawner("Client_AI").enabled());
}

TEST_F(VersusTest, TheDecidingKillShowsTheResultAndNothingCountsOrRespawnsAfterIt) {
  // Client_AI is worth 3 and the goal is 3, so a single destruction decides the battle.
  LoadScene({{"Host_Player", true, 0}, {"Client_AI", false, 1, 3}, {"Host_AI", false, 0}}, 3);
  StartHost();
  Frame(2);
  DestroyTank(tankOf("Client_AI"));
  auto& c = controller();
  EXPECT_TRUE(c.isFinished);
  EXPECT_EQ(largeText(), "Host Team Wins");
  DestroyTank(tankOf("Host_AI"));
  EXPECT_EQ(c.friendKilledCount, 0) << "a destruction after the end changes no count";
  EXPECT_EQ(largeText(), "Host Team Wins");
  engine::GameObject* wreck = spawner("Host_AI").currentTank.get();
  // Twice the respawn interval, so a slot still at work would have replaced its wreck by now.
  Seconds(2);
  EXPECT_EQ(spawner("Host_AI").currentTank.get(), wreck) << "no slot respawns after the end";
}

TEST_F(VersusTest, ADestroyedTankIsReplacedAfterTheIntervalAndTheWreckGoesFirst) {
  LoadScene({{"Host_Player", true, 0}, {"Host_AI", false, 0}, {"Client_AI", false, 1}}, 5);
  StartHost();
  Frame(2);
  DestroyTank(tankOf("Host_AI"));
  // A Ref turns null when its object is destroyed, which the check for the vanished wreck needs; a
  // raw pointer would dangle.
  engine::Ref<engine::GameObject> wreck = &tankOf("Host_AI")->gameObject();
  // 30 frames, half the interval, so the wreck must still be in the slot. The 36 frames further
  // down bring the total to 66, past the 60 of the interval.
  Seconds(0.5);
  EXPECT_EQ(spawner("Host_AI").currentTank.get(), wreck.get());
  Seconds(0.6);
  EXPECT_FALSE(wreck) << "the wreck is gone";
  ASSERT_NE(tankOf("Host_AI"), nullptr);
  EXPECT_FALSE(tankOf("Host_AI")->gameObject().CompareTag("Finish"));
  // Host_Player and the new Host_AI; the wreck is not counted.
  EXPECT_EQ(controller().friendList.size(), 2u);
}

// The respawn effect's spawns sent to a peer, by where they appear.
std::vector<engine::Vector3> RespawnEffectsSent(nettest::FakePeer& peer) {
  std::vector<engine::Vector3> at;
  // Take empties the peer's inbox, so each call reports what has arrived since the last one.
  for (const auto& m : nettest::FakePeer::OfType(peer.Take(), net::MsgType::Spawn)) {
    auto r = m.reader();
    std::uint32_t netId = 0, sceneId = 0;
    std::string asset;
    std::uint8_t flags = 0;
    engine::Vector3 position;
    // The fields must be read in the order they were written, even those not used here, to reach
    // the position.
    r.ReadPackedUInt32(netId);
    r.ReadString(asset);
    r.ReadByte(flags);
    r.ReadPackedUInt32(sceneId);
    r.ReadVector3(position);
    if (asset == "Test_Respawn") at.push_back(position);
  }
  return at;
}

TEST_F(VersusTest, ARespawnButNotTheFirstSpawnSendsEveryMachineTheEffectThatSoundsIt) {
  engine::AudioSystem& audio = HearRespawns();
  LoadScene({{"Host_Player", true, 0}, {"Client_Player", true, 1}, {"Host_AI", false, 0}}, 5);
  net::LoopbackTransport* transport = StartHost();
  nettest::FakePeer peer = Join(transport);
  Frame(2);
  // Besides checking, this call drains the first spawns, so that the later one sees respawns
  // alone.
  EXPECT_TRUE(RespawnEffectsSent(peer).empty()) << "the first spawns are no respawns";
  EXPECT_EQ(RespawnsHeard(audio), 0);
  // Moved off the origin so that the effect's position identifies this slot.
  engine::GameObject::Find("Host_AI")->transform().SetPosition({7, 0, 3});
  DestroyTank(tankOf("Host_AI"));
  DestroyTank(tankOf("Client_Player"));
  Seconds(1.2);
  const std::vector<engine::Vector3> sent = RespawnEffectsSent(peer);
  ASSERT_EQ(sent.size(), 2u) << "one for the AI slot, one for the client's";
  EXPECT_TRUE(std::find(sent.begin(), sent.end(), engine::Vector3{7, 0, 3}) != sent.end()) << "at the slot";
  EXPECT_EQ(RespawnsHeard(audio), 2) << "the host hears each once";
  // Another full interval passes to show that neither the effect nor its sound repeats.
  Seconds(1);
  EXPECT_TRUE(RespawnEffectsSent(peer).empty());
  EXPECT_EQ(RespawnsHeard(audio), 2);
}

TEST_F(VersusTest, AClientThatLeavesTakesItsTankOutOfTheListsCountingNothingAndFreesItsSlot) {
  LoadScene();
  auto* t = StartHost();
  Frame(2);
  nettest::FakePeer peer = Join(t);
  Frame(2);
  ASSERT_NE(tankOf("Client_Player_1"), nullptr);
  auto& c = controller();
  // Client_Player_1 and Client_AI; the second client slot is empty and adds nothing.
  ASSERT_EQ(c.enemyList.size(), 2u);
  peer.Close();
  Frame(3);
  EXPECT_EQ(tankOf("Client_Player_1"), nullptr);
  EXPECT_EQ(c.enemyList.size(), 1u);
  EXPECT_EQ(c.friendKilledCount + c.enemyKilledCount, 0);
  EXPECT_EQ(spawner("Client_Player_1").scoreKilled, 0);

  nettest::FakePeer next = Join(t);
  Frame(2);
  EXPECT_NE(tankOf("Client_Player_1"), nullptr) << "the freed slot is the first free one again";
  EXPECT_EQ(tankOf("Client_Player_2"), nullptr);
}

}  // namespace
}  // namespace versustest

namespace versustest {
namespace {

TEST_F(VersusTest, TwoConnectionsInOneFrameClaimTwoSlotsAndAThirdWaitsForAFreeOne) {
  LoadScene({{"Host_Player", true, 0}, {"Client_Player_1", true, 1}, {"Client_Player_2", true, 1}});
  auto* t = StartHost();
  Frame(2);
  // All three connect, but c holds back its hello and ready so that it cannot compete for the two
  // slots.
  nettest::FakePeer a(t->AddPeer()), b(t->AddPeer()), c(t->AddPeer());
  Frame();
  // Both peers send before the next frame runs, so the host handles the two claims together.
  for (nettest::FakePeer* peer : {&a, &b}) {
    peer->SendHello();
    peer->SendReady();
  }
  Frame(3);
  ASSERT_NE(tankOf("Client_Player_1"), nullptr);
  ASSERT_NE(tankOf("Client_Player_2"), nullptr);
  EXPECT_NE(tankOf("Client_Player_1")->connectionToClient(), tankOf("Client_Player_2")->connectionToClient());
  // Both client slots are taken by now, so c has to wait.
  c.SendHello();
  c.SendReady();
  Frame(3);
  // The number is copied before a leaves, because its tank goes with it.
  const int first = tankOf("Client_Player_1")->connectionToClient();
  a.Close();
  Frame(3);
  ASSERT_NE(tankOf("Client_Player_1"), nullptr) << "the waiting connection takes the freed slot";
  EXPECT_NE(tankOf("Client_Player_1")->connectionToClient(), first);
}

TEST_F(VersusTest, AServerWithoutALocalClientLogsAFireCommandAndFiresNothing) {
  LoadScene({{"Host_AI", false, 0}});
  // StartServer, unlike the fixture's StartHost, runs without a local client, which is the case
  // under test.
  net_->StartServer(std::make_unique<net::LoopbackTransport>());
  Frame(2);
  ASSERT_NE(tankOf("Host_AI"), nullptr);
  // Cleared so that the single line expected below can come from CmdFire alone.
  engine::Log::Clear();
  tankOf("Host_AI")->CmdFire({}, engine::Quaternion::identity(), {0, 0, 250});
  // ASSERT rather than EXPECT, since the next line indexes the first entry.
  ASSERT_EQ(engine::Log::Lines().size(), 1u);
  EXPECT_EQ(engine::Log::Lines()[0].text, "Command function CmdFire called on server.");
}

}  // namespace
}  // namespace versustest
