// Versus from the menu, as a player uses it: by touch on the menu's buttons and on-screen
// keys, and by keyboard text. In one process; tests/app/versus_menu_process_test.cpp has a
// host and clients that are separate processes.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/menu/join_address.h"
#include "content/menu/versus_menu.h"
#include "content/menu/versus_session_panel.h"
#include "versus/versus_spawner_cs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/audio/audio_system.h"
#include "platform/net/lan_discovery.h"
#include "platform/net/net_system.h"
#include "platform/net/network_identity.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "services/shop_items.h"
#include "tests/support/game_session.h"

namespace {

// Table-driven: each row goes through menu::ParseJoinAddress, and an empty host field marks a row
// that must be refused. The first row fixes the port used when none is typed, 7777. Text made of
// digits and dots is held to the rules of an IPv4 address, so "1.2.3" is refused and not taken for
// a host name.
TEST(JoinAddress, ReadsHostAndPortAndSaysWhatIsWrong) {
  struct Case {
    std::string typed;
    std::string host;  // "" when refused
    int port;
    std::string error;  // part of the message when refused
  } cases[] = {
      {"192.168.1.20", "192.168.1.20", 7777, ""},
      {" 10.0.0.2:40000 ", "10.0.0.2", 40000, ""},
      {"0.0.0.0:1", "0.0.0.0", 1, ""},
      {"pc-7.lan:65535", "pc-7.lan", 65535, ""},
      {"", "", 0, "Type the host's address"},
      {"   ", "", 0, "Type the host's address"},
      {"256.1.1.1", "", 0, "four numbers from 0 to 255"},
      {"1.2.3", "", 0, "four numbers from 0 to 255"},
      {"1..2.3", "", 0, "four numbers from 0 to 255"},
      {"1.2.3.4:", "", 0, "a port from 1 to 65535"},
      {"1.2.3.4:0", "", 0, "a port from 1 to 65535"},
      {"1.2.3.4:65536", "", 0, "a port from 1 to 65535"},
      {"1.2.3.4:77a", "", 0, "a port from 1 to 65535"},
      {":7777", "", 0, "address before the colon"},
      {"-pc.lan", "", 0, "not an address or a host name"},
      {"pc..lan", "", 0, "not an address or a host name"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto a = menu::ParseJoinAddress(c.typed, error);
    if (c.host.empty()) {
      EXPECT_FALSE(a) << "'" << c.typed << "'";
      // Only part of the message is compared. A refused row needs a non-empty error here, because
      // find("") succeeds on any string.
      EXPECT_NE(error.find(c.error), std::string::npos) << "'" << c.typed << "': " << error;
    } else {
      // Fatal, because the next lines dereference the result. It also ends the loop, so later rows
      // are not tried.
      ASSERT_TRUE(a) << "'" << c.typed << "': " << error;
      EXPECT_EQ(a->host, c.host);
      EXPECT_EQ(a->port, c.port);
    }
  }
}

// Fixture that opens the menu scene in this process and steps it frame by frame. The tests act
// through Tap and the current input, then read the result from the scene's objects, the VersusMenu
// and the net system.
class VersusMenuFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::SessionOptions o;
    o.scene = "menu";
    std::string error;
    session_ = testsupport::GameSession::Open(o, error);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use session_ and
    // net_ without checking them.
    ASSERT_TRUE(session_) << error;
    session_->Frames(2);
    net_ = net::NetSystem::Current();
    ASSERT_TRUE(net_);
  }

  // A finger's tap on the middle of the element at this path, lifted the frame after.
  void Tap(const std::string& path) {
    engine::GameObject* o = engine::GameObject::FindPath(path);
    // This returns from Tap only. The calling test is marked as failed but carries on with its
    // next line.
    ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not on the screen";
    const engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
    // The frame between TouchBegin and TouchEnd lets the menu see the finger down. For a rect with
    // x 100 and width 200 the finger lands at x 200.
    engine::CurrentInput().TouchBegin(3, {r.x + r.width / 2, r.y + r.height / 2});
    session_->Frame();
    engine::CurrentInput().TouchEnd(3);
    session_->Frames(2);
  }
  menu::VersusMenu* Menu() const { return engine::FindObjectOfType<menu::VersusMenu>(); }
  // Gives "(none)" when the object or its Text is missing, so a comparison fails with a readable
  // value and not a null dereference. It does not ask whether the object is shown.
  std::string Text(const std::string& path) const {
    auto* o = engine::GameObject::FindPath(path);
    return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->text : "(none)";
  }
  // A client counts as soon as it is active, even while its join is still connecting, so InGame()
  // and joining() can both be true.
  bool InGame() const { return net_->serverActive() || net_->clientActive(); }

  std::unique_ptr<testsupport::GameSession> session_;
  net::NetSystem* net_ = nullptr;
};

TEST_F(VersusMenuFlow, KeysAndKeyboardTypeTheAddressAndABadOrSilentHostIsExplained) {
  Tap("/Canvas/Main/Versus");
  Tap("/Canvas/Versus/Choice/Join");
  ASSERT_TRUE(engine::GameObject::FindPath("/Canvas/Versus/Join")->activeInHierarchy());
  // Typed step by step: "127.3", then KeyDel takes the 3 back, then the colon makes "127.:".
  for (const char* key : {"Key1", "Key2", "Key7", "KeyPoint", "Key3", "KeyDel", "KeyColon"}) Tap("/Canvas/Versus/Join/" + std::string(key));
  EXPECT_EQ(Menu()->typed(), "127.:");
  // Keyboard text adds to it; what an address cannot hold is left out, Backspace takes one back.
  engine::CurrentInput().AddText("x y!");
  // The text and the Backspace arrive in the same frame. "x y!" loses its space and "!" to give
  // "127.:xy", then Backspace removes the y. Were Backspace applied first, the result would be
  // "127.xy".
  engine::CurrentInput().SetKey("Backspace", true);
  session_->Frame();
  engine::CurrentInput().SetKey("Backspace", false);
  session_->Frame();
  EXPECT_EQ(Menu()->typed(), "127.:x");
  // The address before the colon is incomplete as well, but the message expected here is the one
  // about the port.
  Tap("/Canvas/Versus/Join/Go");
  EXPECT_NE(Text("/Canvas/Versus/Join/Message").find("needs a port from 1 to 65535"), std::string::npos)
      << Text("/Canvas/Versus/Join/Message");
  EXPECT_FALSE(InGame());

  // A well-formed address where nobody answers: a clear message, and this machine is in no game.
  for (int i = 0; i < 6; ++i) Tap("/Canvas/Versus/Join/KeyDel");
  // The six deletes have removed the six characters of "127.:x", so the address added next stands
  // alone. The short limit makes the join give up within the one second run below.
  Menu()->joinSeconds = 0.5f;
  engine::CurrentInput().AddText("127.0.0.1:9");
  // Return starts the join just as a tap on Go does.
  engine::CurrentInput().SetKey("Return", true);
  session_->Frame();
  engine::CurrentInput().SetKey("Return", false);
  session_->Frame();
  EXPECT_TRUE(Menu()->joining());
  EXPECT_EQ(Text("/Canvas/Versus/Join/Message"), "Joining 127.0.0.1:9...");
  session_->Seconds(1);
  EXPECT_FALSE(Menu()->joining());
  // rfind with position 0 can match only at the start, so this is a "begins with" test that leaves
  // the reason after it open.
  EXPECT_EQ(Text("/Canvas/Versus/Join/Message").rfind("Cannot join 127.0.0.1:9. ", 0), 0u)
      << Text("/Canvas/Versus/Join/Message");
  EXPECT_FALSE(InGame());
  EXPECT_EQ(session_->engine().activeSceneName(), "menu");

  // Back leads to the choice, and back again to the main menu.
  Tap("/Canvas/Versus/Join/Back");
  Tap("/Canvas/Versus/Choice/Back");
  EXPECT_TRUE(engine::GameObject::FindPath("/Canvas/Main")->activeInHierarchy());
  EXPECT_FALSE(engine::GameObject::FindPath("/Canvas/Versus")->activeInHierarchy());
}

// The phone's back key steps back as the screens' Back buttons do: from the join screen (giving up a
// join under way) to the Host / Join choice, then to the main menu, and only then asks about leaving.
TEST_F(VersusMenuFlow, TheBackKeyLeavesTheJoinScreenForTheChoiceThenTheMainMenu) {
  // Down for one frame and up for the next, so that each call is a separate press.
  const auto back = [&] {
    engine::CurrentInput().SetKey("Escape", true);
    session_->Frame();
    engine::CurrentInput().SetKey("Escape", false);
    session_->Frame();
  };
  // A path that finds no object counts as not shown.
  const auto shown = [](const char* path) {
    const engine::GameObject* o = engine::GameObject::FindPath(path);
    return o && o->activeInHierarchy();
  };
  Tap("/Canvas/Main/Versus");
  Tap("/Canvas/Versus/Choice/Join");
  menu::VersusMenu* versus = Menu();
  ASSERT_TRUE(versus);
  // Long enough that the join is still under way when the back key comes, so it is the key and not
  // the time limit that ends it.
  versus->joinSeconds = 5;
  engine::CurrentInput().AddText("127.0.0.1:9");
  Tap("/Canvas/Versus/Join/Go");
  ASSERT_TRUE(versus->joining());
  back();
  EXPECT_FALSE(versus->joining());
  EXPECT_TRUE(shown("/Canvas/Versus/Choice"));
  EXPECT_FALSE(shown("/Canvas/Versus/Join"));
  back();
  EXPECT_TRUE(shown("/Canvas/Main"));
  EXPECT_FALSE(shown("/Canvas/Versus"));
  EXPECT_FALSE(shown("/Canvas/ExitDialog/Dialog"));
  back();
  EXPECT_TRUE(shown("/Canvas/ExitDialog/Dialog"));
  EXPECT_FALSE(InGame());
}

// A name server that answers only when the test lets it (or after a long while, so a menu that
// waited for it on its frame thread shows up as a failure here rather than a hung test).
struct SlowNameServer {
  // State shared by the test thread and the lookup's thread, read and written under the mutex. An
  // empty answer means that the name is unknown.
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    bool waitedOut = false;
    std::optional<std::uint32_t> answer;
  };
  // Shared ownership: the resolver's lambda keeps its own reference, so a lookup still running
  // after this object is gone has a gate to wait on.
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  net::HostResolver resolver() const {
    return [gate = gate](const std::string& host, std::string& error) -> std::optional<std::uint32_t> {
      std::unique_lock lock(gate->mutex);
      // The predicate is checked before waiting, so a gate that is already open costs no time.
      // After 20 seconds with the gate shut, wait_for returns false, waitedOut is noted and the
      // lookup goes on with whatever answer is set.
      if (!gate->opened.wait_for(lock, std::chrono::seconds(20), [&] { return gate->open; })) gate->waitedOut = true;
      if (!gate->answer) error = "unknown host '" + host + "'";
      return gate->answer;
    };
  }
  // Takes the address in network byte order, as the callers' htonl shows. The answer is stored
  // before the lock is released, so a woken lookup sees it together with open.
  void Answer(std::optional<std::uint32_t> address) {
    const std::lock_guard lock(gate->mutex);
    gate->answer = address;
    gate->open = true;
    gate->opened.notify_all();
  }
  bool waitedOut() const {
    const std::lock_guard lock(gate->mutex);
    return gate->waitedOut;
  }
};

TEST_F(VersusMenuFlow, FramesGoOnWhileAHostNameIsLookedUpAndEitherAnswerIsShown) {
  Tap("/Canvas/Main/Versus");
  Tap("/Canvas/Versus/Choice/Join");
  // Text is added only to an empty field, since an address kept from an earlier round would
  // otherwise be doubled. The resolver must be in place before Go starts the lookup.
  const auto typeAndJoin = [&](const SlowNameServer& dns) {
    Menu()->resolver = dns.resolver();
    if (Menu()->typed().empty()) engine::CurrentInput().AddText("pc-7.lan:9");
    session_->Frame();
    ASSERT_EQ(Menu()->typed(), "pc-7.lan:9");
    Tap("/Canvas/Versus/Join/Go");
  };
  const auto fault = [&] { return Text("/Canvas/Versus/Join/Message"); };
  // The answer comes on the lookup's own thread, in real time: frames until it has been taken.
  const auto framesUntil = [&](const std::function<bool()>& done) {
    // Bounded at 2000 frames with 2 ms of sleep each, so at least 4 seconds of real time. It gives
    // up without a failure of its own; the checks that follow report it.
    for (int i = 0; i < 2000 && !done(); ++i) {
      session_->Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  };

  SlowNameServer unknown;
  typeAndJoin(unknown);
  // The gate is still shut during these frames. A menu that waited for the lookup inside a frame
  // would block here until the 20 second limit and set waitedOut.
  session_->Frames(30);
  EXPECT_TRUE(Menu()->joining());
  EXPECT_EQ(fault(), "Joining pc-7.lan:9...") << "shown while the name server thinks";
  unknown.Answer(std::nullopt);
  framesUntil([&] { return !Menu()->joining(); });
  EXPECT_FALSE(unknown.waitedOut()) << "the lookup ran beside the frames, not in one";
  // The menu puts the resolver's own error text after the address and ends it with a full stop.
  EXPECT_EQ(fault(), "Cannot join pc-7.lan:9: unknown host 'pc-7.lan'.");
  EXPECT_FALSE(InGame());

  // Answered with this machine: the join goes on to connect, and Back gives it up.
  SlowNameServer known;
  typeAndJoin(known);
  session_->Frames(3);
  EXPECT_FALSE(InGame()) << "nothing to connect to before the answer";
  known.Answer(htonl(INADDR_LOOPBACK));
  // InGame() turns true when the client starts, before any host has answered. That is why
  // joining() still holds below, and why Back has a live client to stop.
  framesUntil([&] { return InGame(); });
  EXPECT_TRUE(net_->clientActive());
  EXPECT_TRUE(Menu()->joining());
  Tap("/Canvas/Versus/Join/Back");
  EXPECT_FALSE(InGame());

  // Given up while the name server still thinks: its late answer changes nothing.
  SlowNameServer late;
  Tap("/Canvas/Versus/Choice/Join");
  typeAndJoin(late);
  Tap("/Canvas/Versus/Join/Back");
  // Opening the gate after Back also releases the waiting lookup. The five frames give its late
  // answer a chance to start a join, which must not happen.
  late.Answer(htonl(INADDR_LOOPBACK));
  session_->Frames(5);
  EXPECT_FALSE(InGame());
  EXPECT_FALSE(Menu()->joining());
}

// Games on this machine's loopback addresses (127.0.0.x) that answer the join screen's
// discovery queries as a hosting game does, each from its own address, while they are kept.
class LanHostsNearby {
 public:
  struct Host {
    std::string address;
    int port;
  };
  // Binding to port 0 lets the system pick a free port, which getsockname then reads back in
  // network byte order. The menu is pointed at it through port().
  LanHostsNearby() {
    queries_ = Bound("127.0.0.1", 0);
    sockaddr_in a{};
    socklen_t n = sizeof a;
    getsockname(queries_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
  }
  ~LanHostsNearby() {
    close(queries_);
    for (auto& [address, fd] : senders_) close(fd);
  }
  int port() const { return port_; }
  void Add(const Host& h) {
    hosts_.push_back(h);
    if (!senders_.count(h.address)) senders_[h.address] = Bound(h.address, 0);
  }
  void Remove(const std::string& address, int port) {
    // Address and port must both match. The sender socket stays open until the destructor, because
    // another game may still answer from the same address.
    std::erase_if(hosts_, [&](const Host& h) { return h.address == address && h.port == port; });
  }
  // Answers every query waiting, in a different order each time.
  void Answer() {
    char buf[64];
    sockaddr_in from{};
    socklen_t n = sizeof from;
    // MSG_DONTWAIT makes recvfrom return -1 once the queue is empty, which ends the loop without
    // blocking the frames. The contents of a query are not looked at.
    while (recvfrom(queries_, buf, sizeof buf, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &n) > 0) {
      // Moves the first host to the end, so A, B, C becomes B, C, A. With no hosts the middle must
      // be begin(), as begin() + 1 would lie past the end.
      std::rotate(hosts_.begin(), hosts_.begin() + (hosts_.empty() ? 0 : 1), hosts_.end());
      for (const Host& h : hosts_) {
        // After the port come the numbers that the host's row shows as "1 player, 3 free".
        const std::string answer = net::DiscoveryAnswer({h.port, 1, 3});
        sendto(senders_[h.address], answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), n);
      }
    }
  }

 private:
  // The caller owns the descriptor and must close it. A failed bind is reported with EXPECT, since
  // gtest's ASSERT macros cannot be used in a function that returns a value.
  static int Bound(const std::string& address, int port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << address;
    return fd;
  }
  int queries_ = -1;
  int port_ = 0;
  std::vector<Host> hosts_;
  std::map<std::string, int> senders_;
};

TEST_F(VersusMenuFlow, EveryFoundHostIsListedInAddressOrderOnPagesTurnedByTouchAndASilentOneLeaves) {
  LanHostsNearby lan;
  for (const LanHostsNearby::Host& h : std::vector<LanHostsNearby::Host>{{"127.0.0.10", 7000},
                                                                        {"127.0.0.9", 7001},
                                                                        {"127.0.0.2", 7002},
                                                                        {"127.0.0.2", 7001},
                                                                        {"127.0.0.30", 7777},
                                                                        {"127.0.0.3", 7777},
                                                                        {"127.0.0.200", 40000}})
    lan.Add(h);
  Tap("/Canvas/Main/Versus");
  // Set before the join screen is opened, so that its queries go to this test's socket.
  Menu()->discoveryPort = lan.port();
  Menu()->askSeconds = 0.05f;
  // Twenty times the asking interval, so a host that still answers is heard many times before it
  // could be forgotten, while a silent one leaves soon.
  Menu()->forgetSeconds = 1;
  Tap("/Canvas/Versus/Choice/Join");
  const auto rows = [&] {
    std::vector<std::string> shown;
    for (const auto& label : Menu()->hostLabels)
      if (label->gameObject().activeInHierarchy()) shown.push_back(label->text.substr(0, label->text.find(' ')));
    return shown;
  };
  // Real answers over the loopback: frames with a little real time between them.
  const auto listen = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // Answers what earlier frames asked; the sleep then gives the datagrams real time to cross
      // the loopback before the next round.
      lan.Answer();
      session_->Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
  };
  const auto page = [&] { return Text("/Canvas/Versus/Join/Page"); };
  // Three pages need at least seven hosts, so "1/3" shows that the last of them has been heard.
  for (int i = 0; i < 300 && page() != "1/3"; ++i) listen(1);
  ASSERT_EQ(page(), "1/3");
  listen(30);
  // Two games at one address are ordered by port: 7001 comes before 7002 although it was added
  // after it.
  const std::vector<std::string> first = {"127.0.0.2:7001", "127.0.0.2:7002", "127.0.0.3:7777"};
  EXPECT_EQ(rows(), first);
  EXPECT_NE(Text("/Canvas/Versus/Join/Host0/Label").find("1 player, 3 free"), std::string::npos);
  for (int ask = 0; ask < 5; ++ask) {
    listen(4);
    EXPECT_EQ(rows(), first) << "answers in another order leave the rows where they were";
  }
  Tap("/Canvas/Versus/Join/PageNext");
  EXPECT_EQ(rows(), (std::vector<std::string>{"127.0.0.9:7001", "127.0.0.10:7000", "127.0.0.30:7777"}));
  Tap("/Canvas/Versus/Join/PageNext");
  EXPECT_EQ(page(), "3/3");
  EXPECT_EQ(rows(), std::vector<std::string>{"127.0.0.200:40000"});
  Tap("/Canvas/Versus/Join/PageNext");
  EXPECT_EQ(page(), "3/3") << "the last page is the last";

  // The host on page 3 stops answering: it leaves, and with it the page.
  lan.Remove("127.0.0.200", 40000);
  // With six hosts left there are two pages, so a view that stood on page 3 has to fall back to
  // page 2.
  for (int i = 0; i < 600 && page() != "2/2"; ++i) listen(1);
  EXPECT_EQ(page(), "2/2");
  EXPECT_EQ(rows(), (std::vector<std::string>{"127.0.0.9:7001", "127.0.0.10:7000", "127.0.0.30:7777"}));
  Tap("/Canvas/Versus/Join/PagePrevious");
  EXPECT_EQ(page(), "1/2");
  // Rows count from 0, so Host2 is the third row of page 1. One tap both fills in the address and
  // starts the join.
  Tap("/Canvas/Versus/Join/Host2");
  EXPECT_EQ(Menu()->typed(), "127.0.0.3:7777") << "the row's own host, on the page shown";
  EXPECT_TRUE(Menu()->joining());
  Tap("/Canvas/Versus/Join/Back");
  EXPECT_FALSE(InGame());
}

TEST_F(VersusMenuFlow, HostOpensTheBattleWithTheSessionLineAndLeaveEndsItAtTheMenu) {
  Tap("/Canvas/Main/Versus");
  Menu()->port = 0;  // any free port: other tests host at once
  Tap("/Canvas/Versus/Choice/Host");
  session_->Frames(5);
  ASSERT_EQ(session_->engine().activeSceneName(), "versus");
  EXPECT_TRUE(net_->serverActive());
  auto* panel = engine::FindObjectOfType<menu::VersusSessionPanel>();
  ASSERT_TRUE(panel);
  session_->Seconds(0.6);
  const std::string line = panel->infoText->text;
  EXPECT_NE(line.find("Hosting on "), std::string::npos) << line;
  // The menu was given port 0, so the port really in use is read from the panel.
  EXPECT_NE(line.find("127.0.0.1:" + std::to_string(panel->hostPort)), std::string::npos) << line;
  // The host is itself one of the players, so the count starts at 1 with nobody joined.
  EXPECT_NE(line.find("Players (1 of "), std::string::npos) << line;
  EXPECT_NE(line.find("): you"), std::string::npos) << line;

  // The panel is a root object of the battle scene, so its path is built from its own name.
  Tap("/" + panel->gameObject().name() + "/Leave");
  session_->Frames(3);
  EXPECT_EQ(session_->engine().activeSceneName(), "menu");
  EXPECT_FALSE(InGame());
  EXPECT_FALSE(engine::FindObjectOfType<menu::VersusSessionPanel>());
}

TEST_F(VersusMenuFlow, AHostedBattlesRespawnIsNetworkSpawnedAsAnEffectThatSoundsItOnce) {
  Tap("/Canvas/Main/Versus");
  Menu()->port = 0;
  Tap("/Canvas/Versus/Choice/Host");
  session_->Frames(5);
  ASSERT_EQ(session_->engine().activeSceneName(), "versus");
  auto* audio = session_->engine().GetSystem<engine::AudioSystem>();
  ASSERT_TRUE(audio);
  const auto respawnsHeard = [audio] {
    // The log is counted from its start, so the 0 and the later 1 together prove a single sound
    // for the respawn.
    return std::count_if(audio->log().begin(), audio->log().end(),
                         [](const engine::PlayedSound& s) { return s.clip == "Tank_Respawn"; });
  };
  const auto respawnEffects = [] {
    int spawned = 0;
    for (net::NetworkIdentity* identity : engine::FindObjectsOfType<net::NetworkIdentity>())
      if (identity->assetId == "Versus_Respawn" && identity->netId() != 0) ++spawned;
    return spawned;
  };
  engine::GameObject* slot = engine::GameObject::Find("Host_AI_1");
  ASSERT_TRUE(slot);
  auto* spawner = slot->GetComponent<versus::Versus_Spawner_CS>();
  session_->Seconds(0.5);
  ASSERT_TRUE(spawner->currentTank);
  EXPECT_EQ(respawnsHeard(), 0) << "the first spawns are no respawns";
  // Kept so that the replacement can be told from the tank that was destroyed.
  engine::Ref<engine::GameObject> wreck = spawner->currentTank;
  wreck->BroadcastMessage("Destroy");
  // Stops 0.1 seconds short of the respawn interval, when the effect must not have appeared yet.
  session_->Seconds(spawner->interval - 0.1);
  EXPECT_EQ(respawnEffects(), 0);
  // Stops at the first frame with a different tank, so the effect and its sound are counted right
  // after the respawn.
  for (int i = 0; i < 30 && spawner->currentTank == wreck; ++i) session_->Frame();
  ASSERT_NE(spawner->currentTank.get(), wreck.get());
  session_->Frame();
  EXPECT_EQ(respawnEffects(), 1) << "sent to every machine";
  EXPECT_EQ(respawnsHeard(), 1);
}

TEST_F(VersusMenuFlow, TheHostsOwnTankWearsTheChosenShopPaintAndTheAITanksTheirTeams) {
  // Both settings are made before hosting: the paint is marked as owned and then chosen.
  engine::PlayerPrefs().SetInt("VELTRO_OWNED_paint_desert", 1);
  engine::PlayerPrefs().SetString("VELTRO_TANK_PAINT", "paint_desert");
  Tap("/Canvas/Main/Versus");
  Menu()->port = 0;
  Tap("/Canvas/Versus/Choice/Host");
  session_->Seconds(0.5);
  ASSERT_EQ(session_->engine().activeSceneName(), "versus");
  const engine::Color desert = Veltro::FindShopItem("paint_desert")->color;
  const auto painted = [&](const char* slot) {
    engine::GameObject* tank = engine::GameObject::Find(slot)->GetComponent<versus::Versus_Spawner_CS>()->currentTank.get();
    // -1 and not 0, so a slot without a tank fails the checks for unpainted AI tanks and does not
    // pass them by accident.
    if (!tank) return -1;
    std::vector<engine::Renderer*> renderers;
    tank->GetComponentsInChildren(renderers);
    int n = 0;
    for (engine::Renderer* r : renderers) n += r->material()->color() == desert;
    return n;
  };
  EXPECT_GE(painted("Host_Player"), 2) << "hull and turret";
  // One AI tank from each team, as the host's choice must colour neither its own side's nor the
  // other's.
  EXPECT_EQ(painted("Host_AI_1"), 0);
  EXPECT_EQ(painted("Client_AI_1"), 0);
}

}  // namespace
