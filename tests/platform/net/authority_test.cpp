// What the server accepts from a connection: commands only for the objects it
// owns, well-formed arguments only, and a peer that keeps sending garbage is cut off.
#include <limits>

#include "tests/platform/net/net_fixture.h"

namespace nettest {
namespace {

// Arguments follow the command header in the order position, rotation, velocity. The writer is
// returned open, so a test can append bytes to spoil the message.
net::NetWriter Fire(std::uint32_t netId, engine::Vector3 velocity) {
  net::NetWriter w = NetTest::Command(Tank::kCmdCmdFire, netId);
  w.WriteVector3({0, 1, 0});
  w.WriteQuaternion({});
  w.WriteVector3(velocity);
  return w;
}

// Sets up a host with two joined peers and three tanks: one owned by each peer and one that
// belongs to no connection.
class Authority : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    LoadScene();
    transport_ = StartHost();
    Frame();
    a_ = std::make_unique<FakePeer>(Join(transport_));
    b_ = std::make_unique<FakePeer>(Join(transport_));
    // Connections are listed in joining order, which the indexes below rely on: ids[1] is peer a
    // and ids[2] is peer b. In the log, peer a appears as loopback:1.
    const auto ids = net_->connections();
    ASSERT_EQ(ids.size(), 3u);  // the host's own, a and b
    aTank_ = SpawnTank()->GetComponent<Tank>();
    ASSERT_TRUE(net_->ReplacePlayerForConnection(ids[1], &aTank_->gameObject()));
    bTank_ = SpawnTank()->GetComponent<Tank>();
    ASSERT_TRUE(net_->ReplacePlayerForConnection(ids[2], &bTank_->gameObject()));
    aiTank_ = SpawnTank()->GetComponent<Tank>();
    Frame();
    // Discards the setup traffic for peer a. Peer b's inbox is left as it is, so tests reading it
    // must filter by message type.
    a_->Take();
    engine::Log::Clear();
  }
  net::LoopbackTransport* transport_ = nullptr;
  std::unique_ptr<FakePeer> a_, b_;
  // Plain pointers to engine objects: they dangle once a tank is destroyed, so a test that needs
  // its id must read it beforehand.
  Tank *aTank_ = nullptr, *bTank_ = nullptr, *aiTank_ = nullptr;
};

TEST_F(Authority, ACommandRunsOnlyForTheSendersOwnObject) {
  a_->SendMessage(Fire(aTank_->netId(), {0, 0, 250}));
  Frame();
  EXPECT_EQ(aTank_->fired, 1);
  EXPECT_EQ(aTank_->lastVelocity.z, 250);

  a_->SendMessage(Fire(bTank_->netId(), {0, 0, 1}));   // another player's tank
  a_->SendMessage(Fire(aiTank_->netId(), {0, 0, 1}));  // an AI tank
  Frame();
  EXPECT_EQ(bTank_->fired, 0);
  EXPECT_EQ(aiTank_->fired, 0);
  EXPECT_EQ(bTank_->linkages, 0);
  // Each refusal is logged, but neither costs the sender its connection.
  EXPECT_EQ(LogCount("Refused CmdFire from loopback:1"), 2u);
  EXPECT_TRUE(a_->open());
}

TEST_F(Authority, EveryMalformedCommandIsDroppedWithOneLineNamingThePeer) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case { const char* name; net::NetWriter message; const char* logged; };
  // Holds the first of three arguments.
  net::NetWriter truncated = Command(Tank::kCmdCmdFire, aTank_->netId());
  truncated.WriteVector3({});
  net::NetWriter trailing = Fire(aTank_->netId(), {});
  trailing.WriteByte(0);
  // The identifier and arguments are valid; the target is the scene's counter, which has no tank
  // component to run them.
  net::NetWriter wrongClass = Fire(counter()->netId(), {});
  net::NetWriter rpcAsCommand = Command(Tank::kRpcRpcFire_Linkage, aTank_->netId());
  net::NetWriter noIds = net::BeginMessage(net::MsgType::Command);
  net::NetWriter unknownType = net::BeginMessage(static_cast<net::MsgType>(99));
  const Case cases[] = {
      {"infinite velocity", Fire(aTank_->netId(), {0, 0, inf}), "CmdFire: non-finite number"},
      {"NaN velocity", Fire(aTank_->netId(), {nan, 0, 0}), "CmdFire: non-finite number"},
      {"arguments cut short", truncated, "CmdFire: truncated"},
      {"bytes after the arguments", trailing, "CmdFire: bytes left over after the arguments"},
      {"unknown identifier", Command(0xDEADBEEF, aTank_->netId()), "unknown command identifier DEADBEEF"},
      {"identifier of another class", wrongClass, "which has no Test_Tank"},
      {"remote call identifier", rpcAsCommand, "RpcFire_Linkage is not a command"},
      {"no identifiers", noIds, "command: truncated"},
      {"unknown message type", unknownType, "unexpected message type 99"},
  };
  // All nine messages come from one peer and count toward its limit of ten malformed messages. Two
  // more cases in this table would get the peer cut off during the loop and make the later checks
  // fail. Clearing the log each round keeps the counts per case.
  for (const Case& c : cases) {
    engine::Log::Clear();
    a_->SendMessage(c.message);
    Frame();
    EXPECT_EQ(LogCount(c.logged), 1u) << c.name;
    EXPECT_EQ(LogCount("Dropped a malformed message from loopback:1"), 1u) << c.name;
  }
  // The message with a trailing byte carried three good arguments, so this also shows that a
  // command is checked to its end before it runs.
  EXPECT_EQ(aTank_->fired, 0);
}

TEST_F(Authority, AMessageForAnObjectJustRemovedIsANormalRaceAndNotCounted) {
  const std::uint32_t gone = aTank_->netId();
  engine::Destroy(&aTank_->gameObject());
  Frame();
  // Thirty is far above the limit of ten, so the open connection proves that these messages are
  // not counted.
  for (int i = 0; i < 30; ++i) a_->SendMessage(Fire(gone, {}));
  Frame();
  EXPECT_TRUE(a_->open());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);
}

TEST_F(Authority, APeerSendingMoreThanTenMalformedMessagesIsDisconnectedAndItsObjectsRemoved) {
  // Ten is the last tolerated number; the next bad message crosses the limit.
  for (int i = 0; i < 10; ++i) a_->SendRaw({1, 0});  // a message shorter than its type
  Frame();
  EXPECT_TRUE(a_->open());
  // The eleventh is malformed in a different way and still adds to the same count.
  a_->SendRaw({0xFF, 0xFF, 5, 0});
  Frame();
  EXPECT_FALSE(a_->open());
  EXPECT_TRUE(engine::Log::Contains("more than 10 malformed messages within 10 s"));
  Frame();
  // The host's own connection and peer b remain, as do b's tank and the unowned one.
  EXPECT_EQ(net_->connections().size(), 2u);
  EXPECT_EQ(engine::FindObjectsOfType<Tank>().size(), 2u) << "its tank went with it";
  EXPECT_TRUE(b_->open());
  // Peer b's inbox still holds its setup traffic, hence the filter and the lower bound.
  const auto unspawns = FakePeer::OfType(b_->Take(), net::MsgType::Unspawn);
  EXPECT_GE(unspawns.size(), 2u) << "its placeholder and its tank, on the other clients";
}

TEST_F(Authority, AHandshakeWithOtherNetworkedClassesIsRefused) {
  FakePeer other(transport_->AddPeer());
  Frame();
  // The list lacks one class the host has and adds one it does not have, so the reason must name
  // both differences.
  other.SendHello({"Test_Counter", "Versus_Extra_CS"});
  Frame();
  // The refusal can still be read after the connection closes, so the peer learns why it was
  // turned away.
  const auto refused = FakePeer::OfType(other.Take(), net::MsgType::Refuse);
  ASSERT_EQ(refused.size(), 1u);
  std::string reason;
  refused[0].reader().ReadString(reason);
  EXPECT_EQ(reason, "its networked classes differ from the host's (missing: Test_Tank; not on the host: Versus_Extra_CS)");
  EXPECT_FALSE(other.open());
  EXPECT_TRUE(engine::Log::Contains("Refused the client at loopback:3: its networked classes differ"));
}

}  // namespace
}  // namespace nettest
