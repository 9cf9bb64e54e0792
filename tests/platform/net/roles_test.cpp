// Calling and receiving rules of commands and remote calls, with the four
// fixed error texts, on a host, a server without a client, and nowhere.
#include "tests/platform/net/net_fixture.h"

namespace nettest {
namespace {

TEST_F(NetTest, TheFourErrorTextsWhereNoRoleFits) {
  LoadScene();
  auto* tank = engine_->Instantiate(engine::TemplateRef{engine_->FindTemplate("Test_Tank")}, {}, {});
  auto* t = tank->GetComponent<Tank>();
  // Neither a server nor a client is active.
  t->CmdFire({}, {}, {});
  t->RpcFire_Linkage();
  EXPECT_TRUE(engine::Log::Contains("Command function CmdFire called on server."));
  EXPECT_TRUE(engine::Log::Contains("RPC Function RpcFire_Linkage called on client."));
  EXPECT_EQ(t->fired, 0);
  EXPECT_EQ(t->linkages, 0);

  // A server with no local client: commands cannot be called (AI tanks cannot fire there),
  // and a remote call that comes in is not run.
  auto transport = std::make_unique<net::LoopbackTransport>();
  auto* raw = transport.get();
  net_->StartServer(std::move(transport));
  Frame();
  ASSERT_TRUE(net_->Spawn(tank));
  engine::Log::Clear();
  t->CmdFire({}, {}, {});
  EXPECT_TRUE(engine::Log::Contains("Command function CmdFire called on server."));
  EXPECT_EQ(t->fired, 0);
  FakePeer peer = Join(raw);
  net::NetWriter rpc = net::BeginMessage(net::MsgType::Rpc);
  rpc.WritePackedUInt32(Tank::kRpcRpcFire_Linkage);
  rpc.WritePackedUInt32(t->netId());
  peer.SendMessage(rpc);
  Frame();
  EXPECT_TRUE(engine::Log::Contains("RPC RpcFire_Linkage called on server."));
  EXPECT_EQ(t->linkages, 0);
}

TEST_F(NetTest, AClientThatReceivesACommandLogsItAndRunsNothing) {
  LoadScene();
  auto transport = std::make_unique<net::LoopbackTransport>();
  auto server = transport->AddPeer();  // the far end plays the host
  net_->StartClient(std::move(transport));
  FakePeer host(server);
  Frame();
  ASSERT_EQ(host.Take().front().type, std::uint16_t(net::MsgType::Hello));
  net::NetWriter welcome = net::BeginMessage(net::MsgType::Welcome);
  welcome.WritePackedUInt32(1);
  welcome.WriteString("nettest");
  welcome.WriteFloat(0);
  host.SendMessage(welcome);
  Frame();
  net::NetWriter cmd = Command(Tank::kCmdCmdFire, 1);
  cmd.WriteVector3({});
  cmd.WriteQuaternion({});
  cmd.WriteVector3({});
  host.SendMessage(cmd);
  Frame();
  EXPECT_TRUE(engine::Log::Contains("Command CmdFire called on client."));
}

TEST_F(NetTest, OnTheHostCommandsRunAtOnceAndRemoteCallsReachTheLocalClientSynchronously) {
  LoadScene();
  auto* t = StartHost();
  Frame();
  FakePeer peer = Join(t);
  peer.Take();
  auto* tank = SpawnTank()->GetComponent<Tank>();  // an AI tank: fires through the same command
  Frame();
  peer.Take();

  tank->CmdFire({1, 2, 3}, {}, {0, 0, 250});
  // The command body ran here, and the remote call it sent has already run on the local client.
  EXPECT_EQ(tank->fired, 1);
  EXPECT_EQ(tank->linkages, 1);
  counter()->RpcShow_Message("Got 3 pt", 2, {1, 0, 0, 1});
  counter()->RpcShow_Message("Victory", 2, {0, 0, 1, 1});
  EXPECT_EQ(counter()->messages, (std::vector<std::string>{"Got 3 pt", "Victory"}));
  Frame();
  const auto got = peer.Take();
  EXPECT_TRUE(FakePeer::OfType(got, net::MsgType::Command).empty()) << "a host sends no command messages";
  const auto rpcs = FakePeer::OfType(got, net::MsgType::Rpc);
  ASSERT_EQ(rpcs.size(), 3u);
  std::uint32_t ids[3];
  for (int i = 0; i < 3; ++i) {
    auto r = rpcs[i].reader();
    r.ReadPackedUInt32(ids[i]);
  }
  EXPECT_EQ(ids[0], Tank::kRpcRpcFire_Linkage);
  EXPECT_EQ(ids[1], Counter::kRpcRpcShow_Message);
  auto r = rpcs[2].reader();
  std::uint32_t id, netId;
  std::string text;
  float seconds;
  engine::Color colour;
  ASSERT_TRUE(r.ReadPackedUInt32(id) && r.ReadPackedUInt32(netId) && r.ReadString(text) && r.ReadFloat(seconds) &&
              r.ReadColor(colour));
  EXPECT_EQ(netId, counter()->netId());
  EXPECT_EQ(text, "Victory");
  EXPECT_EQ(colour.b, 1);
  EXPECT_TRUE(r.atEnd());
}

TEST_F(NetTest, RegistryRefusesAnIdentifierTakenByAnotherMethod) {
  EXPECT_FALSE(net::RegisterCommand("Other_CS", Tank::kCmdCmdFire, "CmdOther", &Tank::UserCode_CmdFire));
  EXPECT_TRUE(engine::Log::Contains("is already taken by Test_Tank.CmdFire"));
  EXPECT_TRUE(net::RegisterCommand("Test_Tank", Tank::kCmdCmdFire, "CmdFire", &Tank::UserCode_CmdFire));
  EXPECT_EQ(net::NetRegistry::Get().Find(Tank::kCmdCmdFire)->className, "Test_Tank");
  EXPECT_EQ(net::NetRegistry::Get().Find(0xDEADBEEF), nullptr);
}

}  // namespace
}  // namespace nettest
