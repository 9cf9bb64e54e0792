// `veltro versus` with real processes over ENet on 127.0.0.1: hosts take any
// free port, so these tests run in parallel with each other. The hosts play the
// layer's own test scene, net_test, whose few objects show each rule alone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/net/enet_transport.h"
#include "platform/net/net_message.h"
#include "platform/net/net_registry.h"
#include "tests/app/veltro_process.h"
#include "tests/app/versus_dump.h"

namespace {

using apptest::FindAll;
using apptest::Host;
using apptest::ReadDump;
using apptest::TempPath;
using apptest::VeltroProcess;

// Each test starts real veltro processes, lets them play and judges them by exit status, printed
// output and the JSON dumps they leave. A host started with port 0 picks its port itself, so its
// port must be read through Host before a client can be given an address. Dumps are read only
// after the process that writes them has been waited for. One test takes the client's part itself
// and sends a hand-built Hello over EnetTransport. The shared arguments are joined directly to
// their neighbours, so the string has to bring its own spaces at both ends.
const std::string& kVersusArgs = apptest::kVersusRun;

TEST(Versus, AHostAndTwoClientsEndWithTheHostsValues) {
  const std::string h = TempPath("h.json"), a = TempPath("a.json"), b = TempPath("b.json");
  VeltroProcess host("host", "versus --scene net_test --host --port 0 --seconds 8" + kVersusArgs + "--dump " + h);
  const std::string port = Host(host);
  ASSERT_FALSE(port.empty()) << host.output();
  // The clients play until the host leaves, so each has heard everything, also on a loaded machine.
  VeltroProcess clientA("a", "versus --join 127.0.0.1:" + port + " --seconds 60" + kVersusArgs + "--dump " + a);
  VeltroProcess clientB("b", "versus --join 127.0.0.1:" + port + " --seconds 60" + kVersusArgs + "--dump " + b);
  // A client that ended by its 60 s limit would pass this as well, which is why the loop below
  // also looks for the line about the host leaving.
  ASSERT_EQ(clientA.Wait(), 0) << clientA.output();
  ASSERT_EQ(clientB.Wait(), 0) << clientB.output();
  ASSERT_EQ(host.Wait(), 0) << host.output();

  const auto hostDump = ReadDump(h);
  const auto hostCounter = FindAll(hostDump, "NetTestCounter").at(0).component;
  // The mover is compared with where the host's dump has it, not with a constant, so this holds
  // wherever its run ended on the host.
  const auto hostMover = FindAll(hostDump, "NetTestMover").at(0).position;
  EXPECT_EQ(hostCounter["count"], 5);
  EXPECT_EQ(hostCounter["greetings"], 3) << "the host's own player and both clients greeted once";
  // Each tuple carries a pointer to its process, because the same pass checks both the client's
  // dump and its printed output.
  for (const auto& [name, path, run] : {std::tuple{"a", a, &clientA}, std::tuple{"b", b, &clientB}}) {
    const auto dump = ReadDump(path);
    const auto counter = FindAll(dump, "NetTestCounter").at(0).component;
    EXPECT_EQ(counter["count"], hostCounter["count"]) << name;
    EXPECT_EQ(counter["greetings"], hostCounter["greetings"]) << name;
    EXPECT_EQ(counter["lastPing"], "ping 3") << name << ": the remote calls arrived, the last one last";
    EXPECT_TRUE(counter["clientStarted"].get<bool>()) << name;
    const auto movers = FindAll(dump, "NetTestMover");
    ASSERT_EQ(movers.size(), 1u) << name;
    // Axis by axis within 0.002, as a position that travelled over the network need not match to
    // the last bit.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(movers[0].position[i].get<double>(), hostMover[i].get<double>(), 0.002) << name;
    EXPECT_EQ(FindAll(dump, "NetTestPlayer").size(), 3u) << name << ": every connection's placeholder";
    EXPECT_NE(run->output().find("veltro: net: host 127.0.0.1:" + port + ": rtt"), std::string::npos) << name;
    EXPECT_NE(run->output().find("The host has left the game."), std::string::npos) << name;
  }
  EXPECT_NE(host.output().find("veltro: net: connection 1"), std::string::npos) << host.output();
}

// The host runs 6.5 s and the client joins after the ping at 3 s, which leaves it about 3.5 s of
// host time for its own 1.5 s. It therefore ends by its own limit while the host still runs, and
// can only know the earlier events from the state it is sent on joining.
TEST(Versus, ALateClientGetsTheCurrentStateAndNotTheBrokenCrate) {
  const std::string late = TempPath("late.json");
  VeltroProcess host("host", "versus --scene net_test --host --port 0 --seconds 6.5" + kVersusArgs);
  const std::string port = Host(host);
  ASSERT_FALSE(port.empty()) << host.output();
  // The last ping goes out at 3 s of the host's game time: the crate broke at 1 s, the count was done
  // at 2.5 s, and the mover's 3 s run ends within a frame, long before this client is ready.
  ASSERT_FALSE(host.WaitFor("Received ping 3\\.").empty()) << host.output();
  VeltroProcess client("late", "versus --join 127.0.0.1:" + port + " --seconds 1.5" + kVersusArgs + "--dump " + late);
  ASSERT_EQ(client.Wait(), 0) << client.output();
  const auto dump = ReadDump(late);
  const auto counter = FindAll(dump, "NetTestCounter").at(0).component;
  EXPECT_EQ(counter["count"], 5);
  EXPECT_EQ(counter["hookRuns"], 0) << "an initial state runs no hook";
  // A remote call is an event and not state: the count of 5 reaches a late client, the three pings
  // sent before it joined do not.
  EXPECT_EQ(counter["pingsReceived"], 0);
  // The crate is looked up by object name across the whole dump, while the other lookups go by
  // component type.
  bool crate = false;
  for (const auto& o : dump["objects"]) crate = crate || o["name"] == "Crate";
  EXPECT_FALSE(crate);
  const auto movers = FindAll(dump, "NetTestMover");
  ASSERT_EQ(movers.size(), 1u);
  EXPECT_NEAR(movers[0].position[2].get<double>(), -5.0, 0.002);
  EXPECT_EQ(host.Wait(), 0) << host.output();
}

TEST(Versus, AKilledClientIsRemovedWithinFiveSecondsAndTheHostRunsOn) {
  const std::string h = TempPath("killed.json");
  VeltroProcess host("host", "versus --scene net_test --host --port 0 --seconds 10" + kVersusArgs + "--dump " + h);
  const std::string port = Host(host);
  ASSERT_FALSE(port.empty()) << host.output();
  VeltroProcess client("doomed", "versus --join 127.0.0.1:" + port + " --seconds 30" + kVersusArgs);
  // Killed once it has its placeholder, which must go with it.
  ASSERT_FALSE(host.WaitFor("Connection 1 \\(.*\\) is ready").empty()) << host.output();
  client.Kill();
  // The clock starts once the kill is done. WaitFor gets 6 s, one more than the limit, so a
  // removal after 5.5 s is still found and then fails the comparison with its measured time,
  // instead of ending as a plain timeout.
  const auto killed = std::chrono::steady_clock::now();
  ASSERT_FALSE(host.WaitFor("Connection 1 \\(.*\\) left", 6).empty()) << host.output();
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count(), 5.0);
  ASSERT_EQ(host.Wait(), 0) << host.output();
  // The full 10 s of game time show that the lost connection neither stopped the host nor cut its
  // run short.
  EXPECT_NE(host.output().find("veltro: net_test: 10.00 s game time"), std::string::npos);
  // The one placeholder left is that of the host's own player.
  EXPECT_EQ(FindAll(ReadDump(h), "NetTestPlayer").size(), 1u) << "its placeholder went with it";
}

TEST(Versus, ADedicatedHostServesTwoClientsAndPlaysNone) {
  const std::string h = TempPath("dedicated.json"), a = TempPath("da.json");
  VeltroProcess host("host", "versus --scene net_test --host --dedicated --port 0 --seconds 6" + kVersusArgs + "--dump " + h);
  const std::string port = Host(host);
  ASSERT_FALSE(port.empty()) << host.output();
  VeltroProcess clientA("a", "versus --join 127.0.0.1:" + port + " --seconds 60" + kVersusArgs + "--dump " + a);
  VeltroProcess clientB("b", "versus --join 127.0.0.1:" + port + " --seconds 60" + kVersusArgs);
  // The host's 6 s run sets the end here; the clients' 60 s is only an upper limit, so waiting for
  // the host first costs no extra time.
  ASSERT_EQ(host.Wait(), 0) << host.output();
  ASSERT_EQ(clientA.Wait(), 0) << clientA.output();
  ASSERT_EQ(clientB.Wait(), 0) << clientB.output();
  const auto hostDump = ReadDump(h);
  EXPECT_EQ(FindAll(hostDump, "NetTestPlayer").size(), 2u) << "the clients' placeholders; the host has none";
  const auto counter = FindAll(hostDump, "NetTestCounter").at(0).component;
  // Two greetings where the playing host of the first test counts three: a dedicated host has no
  // player to greet for.
  EXPECT_EQ(counter["greetings"], 2);
  EXPECT_EQ(counter["pingsReceived"], 3) << "remote calls reach the dedicated host's local client";
  const auto clientDump = ReadDump(a);
  EXPECT_EQ(FindAll(clientDump, "NetTestPlayer").size(), 2u);
  EXPECT_EQ(FindAll(clientDump, "NetTestCounter").at(0).component["count"], 5);
  EXPECT_EQ(FindAll(clientDump, "NetTestCounter").at(0).component["greetings"], 2);
}

TEST(Versus, AClientWithOtherNetworkedClassesIsRefusedWithAClearMessage) {
  VeltroProcess host("host", "versus --scene net_test --host --port 0 --seconds 3" + kVersusArgs);
  const std::string port = Host(host);
  ASSERT_FALSE(port.empty()) << host.output();
  std::string error;
  auto transport = net::EnetTransport::Connect("127.0.0.1", std::stoi(port), error);
  ASSERT_TRUE(transport) << error;
  std::string refusal;
  bool closed = false;
  // The deadline ends the loop even if the host never closes the connection; closed then stays
  // false and is reported below.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < until && !closed) {
    net::TransportEvent e;
    if (!transport->Poll(e, 20)) continue;
    if (e.kind == net::TransportEvent::Kind::Connected) {
      net::NetWriter hello = net::BeginMessage(net::MsgType::Hello);
      // The version goes first and is the current one, so the class list is the only thing the
      // host can object to.
      hello.WritePackedUInt32(net::kProtocolVersion);
      // The battle's own classes as a real client has them, one missing and one extra.
      const std::vector<std::string> names = {"NetTestCounter",           "Versus_Break_Object_CS",
                                              "Versus_Damage_Control_CS", "Versus_Extra_CS",
                                              "Versus_Game_Controller_CS", "Versus_ID_Control_CS",
                                              "Versus_Impact_Sound_CS",    "Versus_Spawner_CS"};
      // The number of names precedes them, so the reader knows how many strings follow.
      hello.WritePackedUInt32(std::uint32_t(names.size()));
      for (const std::string& name : names) hello.WriteString(name);
      net::FinishMessage(hello);
      transport->Send(e.peer, net::kReliableChannel, hello.bytes(), true);
      transport->Flush();
    } else if (e.kind == net::TransportEvent::Kind::Received) {
      // One received packet can hold several messages, so it is split and the text is taken from
      // the Refuse message alone.
      net::SplitMessages(e.data.data(), e.data.size(), [&](net::MessageView& m) {
        if (m.type == std::uint16_t(net::MsgType::Refuse)) m.body.ReadString(refusal);
      });
    } else {
      // Any event other than Connected and Received counts as the end of the connection. The
      // refusal must have arrived before it, since the loop stops here.
      closed = true;
    }
  }
  EXPECT_EQ(refusal,
            "its networked classes differ from the host's (missing: NetTestPlayer; not on the host: Versus_Extra_CS)");
  EXPECT_TRUE(closed);
  // The client's own port is chosen by the system, hence the pattern in place of a number.
  EXPECT_FALSE(host.WaitFor("Refused the client at 127.0.0.1:\\d+: its networked classes differ").empty()) << host.output();
  EXPECT_EQ(host.Wait(), 0) << host.output();
}

TEST(Versus, APortInUseAndAnUnreachableHostEndTheRunWithAClearMessage) {
  VeltroProcess host("host", "versus --scene net_test --host --port 0 --seconds 2" + kVersusArgs);
  const std::string port = Host(host);
  ASSERT_FALSE(port.empty()) << host.output();
  // The second host asks for the first one's port by number; port 0 would just give it another
  // free one.
  VeltroProcess second("second", "versus --scene net_test --host --port " + port + " --seconds 1" + kVersusArgs);
  EXPECT_EQ(second.Wait(), 1);
  EXPECT_NE(second.output().find("veltro: cannot host: port " + port + " is in use or cannot be opened"),
            std::string::npos) << second.output();

  // A port nothing listens on: the one the second host could not take, once the first is gone.
  ASSERT_EQ(host.Wait(), 0) << host.output();
  VeltroProcess lost("lost", "versus --join 127.0.0.1:" + port + " --seconds 1" + kVersusArgs);
  EXPECT_EQ(lost.Wait(), 1);
  EXPECT_NE(lost.output().find("veltro: cannot join 127.0.0.1:" + port + ": no answer from the host"), std::string::npos)
      << lost.output();
}

TEST(Versus, FindListsTheHostsThatAnswer) {
  VeltroProcess host("host", "versus --scene net_test --host --port 0 --seconds 4" + kVersusArgs);
  const std::string port = Host(host);
  ASSERT_FALSE(port.empty()) << host.output();
  host.WaitFor("net_test");
  const auto started = std::chrono::steady_clock::now();
  VeltroProcess find("find", "versus --find");
  ASSERT_EQ(find.Wait(), 0);
  // The time is taken from before the process starts, so its launch counts towards the 3 s too.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 3.0);
  // The host's own player takes one slot, and the three free ones make four in all.
  EXPECT_NE(find.output().find(":" + port + "  1 player, 3 free slots"), std::string::npos) << find.output();
}

}  // namespace
