// Fixture for the multiplayer layer's scenario tests: an engine with a
// NetSystem over the loopback transport, a small scene with networked test
// components, and FakePeer, the far end of a connection driven by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/net/loopback_transport.h"
#include "platform/net/net_system.h"
#include "platform/net/network_behaviour.h"
#include "platform/net/network_manager.h"

namespace nettest {

// Shaped like the battle controller: two hooked counts and a flag.
class Counter : public net::NetworkBehaviour {
 public:
  // This number names the method on the wire. It must be unique over both classes, since the
  // registry refuses an identifier that another method holds.
  static constexpr std::uint32_t kCmdCmdAdd = 0x7E570001;
  static constexpr std::uint32_t kRpcRpcShow_Message = 0x7E570002;

  int friendKilledCount = 0;
  int enemyKilledCount = 0;
  bool isFinished = false;
  // Values in the order the hooks ran, so a test can see both how often a hook fired and with
  // what.
  std::vector<int> friendHooks, enemyHooks;
  std::vector<std::string> messages;
  int addCalls = 0;
  // Stays -1 until Start runs, then holds the count Start saw, which shows whether state arrived
  // before it.
  int countAtStart = -1;

  static void Reflect(engine::TypeBuilder<Counter>& t) { t.field("friendKilledCount", &Counter::friendKilledCount); }
  static void Register() {
    net::RegisterCommand("Test_Counter", kCmdCmdAdd, "CmdAdd", &Counter::UserCode_CmdAdd);
    net::RegisterRpc("Test_Counter", kRpcRpcShow_Message, "RpcShow_Message", &Counter::UserCode_RpcShow_Message);
    net::NetRegistry::Get().RegisterClass("Test_Counter");
  }

  void Start() override { countAtStart = friendKilledCount; }

  // Each variable owns one bit: 1, 2 and 4. OnSerialize and OnDeserialize test the same bits, so
  // all three places must change together.
  void NetworkfriendKilledCount(int v) {
    SetSyncVarWithHook(friendKilledCount, v, 1u, [this](int x) { Hook_FriendKilledCount(x); });
  }
  void NetworkenemyKilledCount(int v) {
    SetSyncVarWithHook(enemyKilledCount, v, 2u, [this](int x) { Hook_EnemyKilledCount(x); });
  }
  void NetworkisFinished(bool v) { SetSyncVar(isFinished, v, 4u); }
  // The setter and the hook call each other. On the host the setter runs the hook, whose inner
  // setter call must not run it again: a set to 2 leaves one entry in friendHooks. On a client
  // OnDeserialize calls the hook first, and the inner setter call is what stores the value.
  void Hook_FriendKilledCount(int v) {
    NetworkfriendKilledCount(v);
    friendHooks.push_back(v);
  }
  void Hook_EnemyKilledCount(int v) {
    NetworkenemyKilledCount(v);
    enemyHooks.push_back(v);
  }

  void CmdAdd(int n) { CallCommand(kCmdCmdAdd, "CmdAdd", &Counter::UserCode_CmdAdd, n); }
  // Goes through the setter rather than adding to the field, so the change is marked dirty and
  // gets sent.
  void UserCode_CmdAdd(int n) {
    ++addCalls;
    NetworkfriendKilledCount(friendKilledCount + n);
  }
  void RpcShow_Message(const std::string& m, float seconds, engine::Color c) {
    CallRpc(kRpcRpcShow_Message, "RpcShow_Message", &Counter::UserCode_RpcShow_Message, m, seconds, c);
  }
  void UserCode_RpcShow_Message(std::string m, float, engine::Color) { messages.push_back(m); }

  // Writes one of two layouts. The initial state is all three variables in fixed order without a
  // mask: counts 3 and 0 with the flag set give 3, 0, 1. An update is the dirty mask followed by
  // the marked values only: an enemy count of 3 gives 2, 3. The result says whether there was
  // anything to send. The dirty bits are left as they are.
  bool OnSerialize(net::NetWriter& w, bool initialState) override {
    if (initialState) {
      w.WritePackedInt32(friendKilledCount);
      w.WritePackedInt32(enemyKilledCount);
      w.WriteBool(isFinished);
      return true;
    }
    bool wroteMask = false;
    // Puts the mask in front of the first value only, so several dirty variables share one mask.
    auto mask = [&] {
      if (!wroteMask) w.WritePackedUInt32(syncVarDirtyBits());
      wroteMask = true;
    };
    if (syncVarDirtyBits() & 1u) mask(), w.WritePackedInt32(friendKilledCount);
    if (syncVarDirtyBits() & 2u) mask(), w.WritePackedInt32(enemyKilledCount);
    if (syncVarDirtyBits() & 4u) mask(), w.WriteBool(isFinished);
    // The reading side expects a mask in each update, so a clean one still writes a zero.
    if (!wroteMask) w.WritePackedUInt32(syncVarDirtyBits());
    return wroteMask;
  }
  // Must read in exactly the order OnSerialize wrote, as the bytes carry no field names. The
  // initial state is stored directly without hooks, while an update hands both counts to their
  // hooks.
  void OnDeserialize(net::NetReader& r, bool initialState) override {
    if (initialState) {
      r.ReadPackedInt32(friendKilledCount);
      r.ReadPackedInt32(enemyKilledCount);
      r.ReadBool(isFinished);
      return;
    }
    std::uint32_t mask = 0;
    r.ReadPackedUInt32(mask);
    int v;
    bool b;
    // The value is read only if its bit is set, and the hook runs only if that read succeeded, so
    // v is never used unset.
    if ((mask & 1u) && r.ReadPackedInt32(v)) Hook_FriendKilledCount(v);
    if ((mask & 2u) && r.ReadPackedInt32(v)) Hook_EnemyKilledCount(v);
    // The flag has no hook and is stored without its setter, so receiving it marks nothing dirty.
    if ((mask & 4u) && r.ReadBool(b)) isFinished = b;
  }
};

// Shaped like a tank: a command with vector arguments and a remote call.
class Tank : public net::NetworkBehaviour {
 public:
  static constexpr std::uint32_t kCmdCmdFire = 0x00098E75;
  static constexpr std::uint32_t kRpcRpcFire_Linkage = 0x9F31A9B1;
  int fired = 0;
  int linkages = 0;
  // Records whether the object already counted as the local player's when Start ran.
  bool localAtStart = false;
  engine::Vector3 lastVelocity;

  static void Reflect(engine::TypeBuilder<Tank>&) {}
  static void Register() {
    net::RegisterCommand("Test_Tank", kCmdCmdFire, "CmdFire", &Tank::UserCode_CmdFire);
    net::RegisterRpc("Test_Tank", kRpcRpcFire_Linkage, "RpcFire_Linkage", &Tank::UserCode_RpcFire_Linkage);
    net::NetRegistry::Get().RegisterClass("Test_Tank");
  }
  void Start() override { localAtStart = isLocalPlayer(); }

  void CmdFire(engine::Vector3 p, engine::Quaternion q, engine::Vector3 v) {
    CallCommand(kCmdCmdFire, "CmdFire", &Tank::UserCode_CmdFire, p, q, v);
  }
  // Sends the remote call from inside the command body. On a host with a local client both run
  // before CmdFire returns, so fired and linkages have each risen by one by then.
  void UserCode_CmdFire(engine::Vector3, engine::Quaternion, engine::Vector3 v) {
    ++fired;
    lastVelocity = v;
    RpcFire_Linkage();
  }
  void RpcFire_Linkage() { CallRpc(kRpcRpcFire_Linkage, "RpcFire_Linkage", &Tank::UserCode_RpcFire_Linkage); }
  void UserCode_RpcFire_Linkage() { ++linkages; }
};

// One message a fake peer got from the layer.
struct Received {
  std::uint16_t type;
  std::vector<std::uint8_t> body;
  // Each call starts a new reader at the first byte after the message's length and type.
  net::NetReader reader() const { return net::NetReader(body.data(), body.size()); }
};

// The far end of one loopback connection.
class FakePeer {
 public:
  explicit FakePeer(std::shared_ptr<net::LoopbackTransport::Remote> remote) : remote_(std::move(remote)) {}
  // FinishMessage changes the writer it is given, so a copy is finished and the caller's message
  // can be extended or sent again.
  void SendMessage(const net::NetWriter& message, std::uint8_t channel = net::kReliableChannel) {
    net::NetWriter copy = message;
    net::FinishMessage(copy);
    remote_->Send(channel, copy.bytes());
  }
  // Skips FinishMessage, so the bytes go out exactly as given, even if they do not form a valid
  // message.
  void SendRaw(std::vector<std::uint8_t> bytes) { remote_->Send(net::kReliableChannel, std::move(bytes)); }
  // An empty list stands for all class names registered at the moment of the call, which makes the
  // peer match this process. Pass names to play a peer with a different set.
  void SendHello(std::vector<std::string> names = {}) {
    net::NetWriter w = net::BeginMessage(net::MsgType::Hello);
    w.WritePackedUInt32(net::kProtocolVersion);
    if (names.empty()) names.assign(net::NetRegistry::Get().classNames().begin(), net::NetRegistry::Get().classNames().end());
    w.WritePackedUInt32(std::uint32_t(names.size()));
    for (auto& n : names) w.WriteString(n);
    SendMessage(w);
  }
  void SendReady() { SendMessage(net::BeginMessage(net::MsgType::Ready)); }
  // Every message the layer sent here since the last call.
  std::vector<Received> Take() {
    // One datagram may hold several messages, so each is split. The bodies are copied out because
    // the received list is emptied afterwards.
    std::vector<Received> out;
    for (auto& [channel, bytes] : remote_->received)
      net::SplitMessages(bytes.data(), bytes.size(), [&](net::MessageView& m) {
        out.push_back({m.type, std::vector<std::uint8_t>(m.body.cursor(), m.body.cursor() + m.body.remaining())});
      });
    remote_->received.clear();
    return out;
  }
  static std::vector<Received> OfType(const std::vector<Received>& all, net::MsgType type) {
    std::vector<Received> out;
    for (auto& m : all)
      if (m.type == static_cast<std::uint16_t>(type)) out.push_back(m);
    return out;
  }
  bool open() const { return remote_->open; }
  void Close() { remote_->Close(); }

 private:
  // Shared with the transport side, so what the layer sends shows up in its received list.
  std::shared_ptr<net::LoopbackTransport::Remote> remote_;
};

// Gives each test a fresh engine and registry. The usual order is LoadScene, StartHost, a Frame,
// then Join. After that, Take is often called once to drop the joining traffic before the step
// under test.
class NetTest : public ::testing::Test {
 public:
  // Starts a command message with method identifier and target object. The caller appends the
  // arguments in the method's own order, and SendMessage fills in the length.
  static net::NetWriter Command(std::uint32_t id, std::uint32_t netId) {
    net::NetWriter w = net::BeginMessage(net::MsgType::Command);
    w.WritePackedUInt32(id);
    w.WritePackedUInt32(netId);
    return w;
  }

 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    // The registry is one object for the whole process, so entries from an earlier test must go
    // before the two classes register again.
    net::NetRegistry::Get().Clear();
    Counter::Register();
    Tank::Register();
    engine::RegisterComponent<Counter>("Test_Counter");
    engine::RegisterComponent<Tank>("Test_Tank");
    net::RegisterNetComponents();
    engine_ = std::make_unique<engine::Engine>();
    net_ = engine_->AddSystem(std::make_unique<net::NetSystem>());
    net_->syncInterval = 0;  // every frame: the tests step frames faster than the clock
  }
  void TearDown() override {
    // The engine owns the net system, so it must be stopped before the reset, after which net_
    // points to nothing valid.
    net_->Stop();
    engine_.reset();
    net::NetRegistry::Get().Clear();
  }

  // A scene with the counter as scene object 1 and a tank template registered for spawning.
  void LoadScene() {
    auto tank = std::make_shared<engine::Template>();
    tank->name = "Test_Tank";
    auto root = engine_->BuildDormant([&] {
      auto* t = engine::GameObject::Create("Tank");
      t->AddComponent<net::NetworkIdentity>();
      t->AddComponent<Tank>();
      t->AddComponent<Counter>();
    });
    tank->root = std::move(root.front());
    engine_->RegisterTemplate(tank);
    auto player = std::make_shared<engine::Template>();
    player->name = "Player";
    auto proot = engine_->BuildDormant([&] {
      auto* p = engine::GameObject::Create("Player");
      p->AddComponent<net::NetworkIdentity>();
    });
    player->root = std::move(proot.front());
    engine_->RegisterTemplate(player);
    // The lambda holds its own shared pointers, so both templates outlive this function for as
    // long as the scene stays registered.
    engine_->RegisterScene("nettest", [tank, player] {
      auto* manager = engine::GameObject::Create("Net");
      auto* m = manager->AddComponent<net::NetworkManager>();
      m->playerPrefab.target = player;
      m->spawnPrefabs.push_back(engine::TemplateRef{tank});
      auto* controller = engine::GameObject::Create("Controller");
      controller->AddComponent<net::NetworkIdentity>()->sceneId = 1;
      controller->AddComponent<Counter>();
      // Has an identity but no synchronised state. A test destroys it to see scene id 2 reported
      // as removed.
      auto* crate = engine::GameObject::Create("Crate");
      crate->AddComponent<net::NetworkIdentity>()->sceneId = 2;
    });
    // A failed assertion leaves only this function, and the test body that called it carries on.
    ASSERT_FALSE(engine_->LoadSceneNow("nettest").has_value());
  }

  net::LoopbackTransport* StartHost(bool dedicated = false) {
    auto t = std::make_unique<net::LoopbackTransport>();
    // Taken before the move, since t is empty afterwards and the tests still need the transport to
    // add peers.
    auto* raw = t.get();
    net_->StartHost(std::move(t), dedicated);
    return raw;
  }
  // A remote client that has passed the handshake (and is ready, if asked).
  FakePeer Join(net::LoopbackTransport* t, bool ready = true) {
    // The first frame lets the host see the new connection, and the second handles the hello and
    // the ready message together.
    FakePeer peer(t->AddPeer());
    Frame();
    peer.SendHello();
    if (ready) peer.SendReady();
    Frame();
    return peer;
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.0 / 60);
  }
  Counter* counter() { return engine::FindObjectOfType<Counter>(); }
  // Without an owner the tank belongs to no connection, as an AI tank does. EXPECT is used because
  // ASSERT cannot return from a function with a result.
  engine::GameObject* SpawnTank(int owner = net::kNoConnection) {
    auto* tank = engine_->Instantiate(engine::TemplateRef{engine_->FindTemplate("Test_Tank")}, {}, {});
    EXPECT_TRUE(net_->Spawn(tank, owner));
    return tank;
  }
  static std::size_t LogCount(const std::string& text) {
    std::size_t n = 0;
    // Adds one for each matching line, even if the text occurs in it twice.
    for (auto& l : engine::Log::Lines()) n += l.text.find(text) != std::string::npos;
    return n;
  }

  std::unique_ptr<engine::Engine> engine_;
  net::NetSystem* net_ = nullptr;
};

}  // namespace nettest
