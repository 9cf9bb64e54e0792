// The networked tank's parts: what the server accepts of a client's commands,
// and how an owning client publishes its drive and turret and a watching
// client follows another tank's turret.
#include <cmath>
#include <limits>

#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/math/mathf.h"
#include "platform/net/network_transform.h"
#include "platform/net/pose_codec.h"
#include "platform/physics/colliders.h"
#include "platform/physics/joints.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "services/shop_items.h"
#include "tests/versus/versus_fixture.h"
#include "versus/versus_cannon_control_cs.h"
#include "versus/versus_fire_control_cs.h"
#include "versus/versus_fire_spawn_cs.h"
#include "versus/versus_turret_control_cs.h"
#include "versus/versus_wheel_control_cs.h"
#include "versus/versus_wheel_rotate_cs.h"

namespace versustest {
namespace {

using versus::Versus_ID_Control_CS;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// On the fixture's kinematic hull (the tank's root): the drive, a turret, a
// cannon with its fire control and a muzzle 4.5 m from the hull's centre.
void AddTankParts(engine::GameObject& hull) {
  auto* body = engine::GameObject::Create("MainBody", &hull.transform());
  body->AddComponent<engine::MeshRenderer>()->sharedMaterial =
      std::make_shared<engine::Material>("Armour", engine::Color{0.35f, 0.4f, 0.25f, 1});
  hull.AddComponent<versus::Versus_Wheel_Control_CS>();
  auto* turret = engine::GameObject::Create("Turret", &hull.transform());
  turret->transform().SetLocalPosition({0, 1, 0});
  turret->AddComponent<versus::Versus_Turret_Control_CS>();
  auto* cannon = engine::GameObject::Create("Cannon", &turret->transform());
  cannon->transform().SetLocalPosition({0, 0.5f, 1});
  cannon->AddComponent<versus::Versus_Cannon_Control_CS>();
  cannon->AddComponent<versus::Versus_Fire_Control_CS>();
  auto* muzzle = engine::GameObject::Create("Muzzle", &cannon->transform());
  muzzle->transform().SetLocalPosition({0, 0, 3});
  muzzle->AddComponent<versus::Versus_Fire_Spawn_CS>();
}

// The first packed number of a command or remote call: its identifier.
std::uint32_t CallId(const nettest::Received& m) {
  auto r = m.reader();
  std::uint32_t id = 0;
  r.ReadPackedUInt32(id);
  return id;
}

std::size_t Count(const std::vector<nettest::Received>& all, net::MsgType type, std::uint32_t id) {
  std::size_t n = 0;
  for (const auto& m : nettest::FakePeer::OfType(all, type)) n += CallId(m) == id;
  return n;
}

std::size_t LogCount(const std::string& text) {
  std::size_t n = 0;
  for (const auto& line : engine::Log::Lines()) n += line.text.find(text) != std::string::npos;
  return n;
}

// An impact effect's spawn as a host sends it, over the tank at z 42, with the sound part's state
// (none: the template's value).
net::NetWriter ImpactSpawn(std::uint32_t netId, const std::vector<std::uint8_t>& soundState) {
  net::NetWriter w = net::BeginMessage(net::MsgType::Spawn);
  w.WritePackedUInt32(netId);
  w.WriteString("Test_Impact");
  w.WriteByte(0);
  w.WritePackedUInt32(0);
  w.WriteVector3({0, 0, 42});
  w.WriteQuaternion({});
  w.WritePackedUInt32(soundState.empty() ? 0 : 1);  // the sound is the effect's only networked part
  if (!soundState.empty()) {
    w.WritePackedUInt32(std::uint32_t(soundState.size()));
    w.WriteBytes(soundState);
  }
  return w;
}

// ---- the server's checks, on a host with one remote client ----

class ServerChecks : public VersusTest {
 protected:
  void SetUp() override {
    VersusTest::SetUp();
    LoadScene({{"Host_Player", true, 0}, {"Client_Player_1", true, 1}}, 3, AddTankParts);
    auto* t = StartHost();
    Frame(2);
    peer_ = std::make_unique<nettest::FakePeer>(Join(t));
    Frame(2);
    tank_ = tankOf("Client_Player_1");
    ASSERT_NE(tank_, nullptr);
    ASSERT_NE(tank_->fireScript.get(), nullptr);
    peer_->Take();
  }
  // What the host broadcast in answer: the number of firing remote calls.
  std::size_t Fire(engine::Vector3 position, engine::Vector3 velocity = {0, 0, 250}) {
    net::NetWriter w = nettest::NetTest::Command(Versus_ID_Control_CS::kCmdCmdFire, tank_->netId());
    w.WriteVector3(position);
    w.WriteQuaternion({});
    w.WriteVector3(velocity);
    peer_->SendMessage(w);
    Frame();
    return Count(peer_->Take(), net::MsgType::Rpc, Versus_ID_Control_CS::kRpcRpcFire_Linkage);
  }
  void Send(std::uint32_t id, std::initializer_list<float> args) {
    net::NetWriter w = nettest::NetTest::Command(id, tank_->netId());
    for (float a : args) w.WriteFloat(a);
    peer_->SendMessage(w);
    Frame();
  }
  engine::Vector3 Muzzle() const { return tank_->fireScript->transform().position(); }

  std::unique_ptr<nettest::FakePeer> peer_;
  Versus_ID_Control_CS* tank_ = nullptr;
};

TEST_F(ServerChecks, AClientsShotIsRefusedSoonerThanItsReloadOrFromBeyondItsBarrel) {
  EXPECT_EQ(Fire(Muzzle()), 1u) << "a shot from the muzzle";
  EXPECT_EQ(Fire(Muzzle()), 0u) << "at once again";
  EXPECT_EQ(LogCount("Refused CmdFire from connection"), 1u);
  Seconds(tank_->reloadTime - 0.25 + 0.05);
  EXPECT_EQ(Fire(Muzzle()), 1u) << "jitter may bring a shot 0.25 s early";
  Seconds(tank_->reloadTime);
  EXPECT_EQ(Fire(Muzzle() + engine::Vector3{0, 0, 30}), 0u) << "30 m beyond the barrel of a still tank";
  EXPECT_EQ(Fire(Muzzle(), {kNaN, 0, 250}), 0u);
  EXPECT_EQ(Fire(Muzzle()), 1u) << "refused shots start no reload";
}

TEST_F(ServerChecks, WheelRatesAreClampedToTheBrakeTurnRangeAndNonFiniteNumbersRefused) {
  struct Case {
    float left, right;  // as the client sends them
    float storedLeft, storedRight;
  };
  const Case cases[] = {
      {1.2f, -1.2f, 1.2f, -1.2f},  // a brake turn is a valid rate
      {5, -0.5f, 1.2f, -0.5f},
      {-3, 0.3f, -1.2f, 0.3f},
      {kNaN, 0, -1.2f, 0.3f},      // refused: the last rates stand
      {0, INFINITY, -1.2f, 0.3f},
  };
  for (const Case& c : cases) {
    Send(Versus_ID_Control_CS::kCmdCmdSync_Wheel_Rate, {c.left, c.right});
    EXPECT_EQ(tank_->wheelLeftRate, c.storedLeft) << c.left << ", " << c.right;
    EXPECT_EQ(tank_->wheelRightRate, c.storedRight) << c.left << ", " << c.right;
  }
  Send(Versus_ID_Control_CS::kCmdCmdSync_Turret_Rotation, {30});
  Send(Versus_ID_Control_CS::kCmdCmdSync_Turret_Rotation, {kNaN});
  Send(Versus_ID_Control_CS::kCmdCmdSync_Cannon_Rotation, {-INFINITY});
  EXPECT_EQ(tank_->turretAng, 30);
  EXPECT_EQ(tank_->cannonAng, 0);
  EXPECT_EQ(LogCount("non-finite number"), 4u) << "the layer refuses them as malformed";
}

// ---- damage and destruction on the host ----

TEST_F(ServerChecks, DamageCountsOnlyAfterFiveSecondsAndATankThatTipsOverCreditsNoShooter) {
  // Held as the game holds it: the wreck may lose its damage part once destroyed.
  engine::Ref<versus::Versus_Damage_Control_CS> damage = tank_->GetComponent<versus::Versus_Damage_Control_CS>();
  const float full = damage->initialDurability;
  ASSERT_GT(full, 0);
  EXPECT_FALSE(damage->Get_Damage(full * 2)) << "invincible at first";
  EXPECT_EQ(damage->durability, full);
  Seconds(5.1);
  EXPECT_FALSE(damage->Get_Damage(full / 4));
  EXPECT_EQ(spawner("Client_Player_1").currentDurability, full * 3 / 4) << "the slot shows the durability";

  // Rolled past 90 degrees: destroyed everywhere, counted for the host team, nobody credited.
  tank_->Record()->bodyTransform->SetLocalEulerAngles({0, 0, 120});
  peer_->Take();
  Frame(2);
  EXPECT_EQ(Count(peer_->Take(), net::MsgType::Rpc, versus::Versus_Damage_Control_CS::kRpcRpcStart_Destroying), 1u);
  EXPECT_TRUE(tank_->gameObject().CompareTag("Finish"));
  EXPECT_FALSE(damage && damage->isDestroyed) << "a late joiner sees it intact";
  EXPECT_EQ(controller().enemyKilledCount, 1);
  EXPECT_EQ(spawner("Host_Player").scoreKills, 0);
  EXPECT_EQ(spawner("Client_Player_1").scoreKilled, 1);
}

TEST_F(ServerChecks, TheDestroyingHitSetsIsDestroyedOnceEvenWithASecondShellInTheSameStep) {
  auto* damage = tank_->GetComponent<versus::Versus_Damage_Control_CS>();
  Seconds(5.1);
  peer_->Take();
  EXPECT_TRUE(damage->Get_Damage(damage->initialDurability));
  EXPECT_FALSE(damage->Get_Damage(damage->initialDurability)) << "no second kill for the same tank";
  EXPECT_TRUE(damage->isDestroyed);
  Frame();
  EXPECT_EQ(Count(peer_->Take(), net::MsgType::Rpc, versus::Versus_Damage_Control_CS::kRpcRpcStart_Destroying), 1u);
  EXPECT_EQ(controller().enemyKilledCount, 1);
}

// ---- a client, with the host played by hand ----

class OnAClient : public VersusTest {
 protected:
  void SetUp() override {
    VersusTest::SetUp();
    engine::CurrentInput().Reset();
    auto transport = std::make_unique<net::LoopbackTransport>();
    host_ = std::make_unique<nettest::FakePeer>(transport->AddPeer());
    net_->StartClient(std::move(transport));
    LoadScene({{"Host_Player", true, 0}}, 3, AddTankParts);
    Frame();
    net::NetWriter welcome = net::BeginMessage(net::MsgType::Welcome);
    welcome.WritePackedUInt32(1);
    welcome.WriteString("versustest");
    welcome.WriteFloat(0);
    host_->SendMessage(welcome);
    Frame();
    host_->Take();
  }
  // A tank the host spawns here with the template's values; `mine` makes it this client's player object.
  // `wreck` gives it the damage part's state of a tank destroyed by damage.
  Versus_ID_Control_CS* Spawn(std::uint32_t netId, bool mine, float turretYaw = 0, bool wreck = false) {
    net::NetWriter w = net::BeginMessage(net::MsgType::Spawn);
    w.WritePackedUInt32(netId);
    w.WriteString("Test_Tank");
    w.WriteByte(mine ? 3 : 0);
    w.WritePackedUInt32(0);
    w.WriteVector3({0, 0, float(netId)});
    w.WriteQuaternion({});
    if (wreck) {
      w.WritePackedUInt32(1u << 1);  // the damage part, the tank's second networked component
      w.WritePackedUInt32(5);
      w.WriteFloat(300);
      w.WriteBool(true);
    } else {
      w.WritePackedUInt32(0);  // no state: the template's values
    }
    host_->SendMessage(w);
    Frame();
    auto* identity = net_->FindIdentity(netId);
    if (!identity) return nullptr;
    if (turretYaw != 0) {
      auto& t = turret(identity->gameObject());
      t.currentAngles.y = turretYaw;
      t.transform().SetLocalEulerAngles(t.currentAngles);
    }
    return identity->GetComponent<Versus_ID_Control_CS>();
  }
  static versus::Versus_Turret_Control_CS& turret(engine::GameObject& tank) {
    return *tank.GetComponentInChildren<versus::Versus_Turret_Control_CS>();
  }
  // The float arguments of every command with this identifier sent since the last call.
  std::vector<std::vector<float>> Commands(std::uint32_t id, std::size_t floats) {
    std::vector<std::vector<float>> out;
    for (const auto& m : nettest::FakePeer::OfType(host_->Take(), net::MsgType::Command)) {
      auto r = m.reader();
      std::uint32_t got = 0, netId = 0;
      r.ReadPackedUInt32(got);
      r.ReadPackedUInt32(netId);
      if (got != id) continue;
      std::vector<float> args(floats);
      for (float& a : args) r.ReadFloat(a);
      out.push_back(args);
    }
    return out;
  }
  void TearDown() override {
    engine::CurrentInput().Reset();
    VersusTest::TearDown();
  }
  std::unique_ptr<nettest::FakePeer> host_;
};

TEST_F(OnAClient, TheHostsRespawnEffectSoundsTheRespawnOnceWhereItAppears) {
  engine::AudioSystem& audio = HearRespawns();
  net::NetWriter w = net::BeginMessage(net::MsgType::Spawn);
  w.WritePackedUInt32(40);
  w.WriteString("Test_Respawn");
  w.WriteByte(0);
  w.WritePackedUInt32(0);
  w.WriteVector3({5, 1, -2});
  w.WriteQuaternion({});
  w.WritePackedUInt32(0);
  host_->SendMessage(w);
  Frame(3);
  ASSERT_NE(net_->FindIdentity(40), nullptr);
  EXPECT_EQ(net_->FindIdentity(40)->transform().position(), (engine::Vector3{5, 1, -2}));
  EXPECT_EQ(RespawnsHeard(audio), 1);
}

TEST_F(OnAClient, TheOwnerSendsItsRatesOnlyWhenOneMovesByMoreThanATenthAndZeroesRatesBelowIt) {
  Versus_ID_Control_CS* mine = Spawn(40, true);
  ASSERT_NE(mine, nullptr);
  auto* drive = mine->gameObject().GetComponentInChildren<versus::Versus_Wheel_Control_CS>();
  host_->Take();
  struct Step {
    float vertical;       // the speed command this frame
    bool sends;           // a CmdSync_Wheel_Rate goes out
    float publishedRight; // what was last sent for the right track
  };
  const Step steps[] = {
      {0.05f, false, 0},     // below the dead zone: 0, unchanged
      {0.15f, true, 0.15f},
      {0.22f, false, 0.15f}, // 0.07 from the last sent
      {0.3f, true, 0.3f},
      {0.3f, false, 0.3f},   // held: nothing more
      {0, true, 0},
  };
  for (const Step& s : steps) {
    drive->vertical = s.vertical;
    Frame(3);
    const auto sent = Commands(Versus_ID_Control_CS::kCmdCmdSync_Wheel_Rate, 2);
    EXPECT_EQ(sent.size(), s.sends ? 1u : 0u) << "vertical " << s.vertical;
    EXPECT_FLOAT_EQ(drive->previousRightRate, s.publishedRight) << "vertical " << s.vertical;
    if (!sent.empty()) {
      EXPECT_FLOAT_EQ(sent[0][1], s.publishedRight);
    }
  }
  EXPECT_EQ(drive->wheelRightRate, 0);

  engine::CurrentInput().SetButton("Up", true);
  Frame(30);
  EXPECT_EQ(Commands(Versus_ID_Control_CS::kCmdCmdSync_Wheel_Rate, 2).size(), 1u) << "holding Up sends once";
}

TEST_F(OnAClient, TheOwnersTurretSendsItsYawOncePerMoreThanTwoDegreesOfTravel) {
  Versus_ID_Control_CS* mine = Spawn(40, true, 24);
  ASSERT_NE(mine, nullptr);
  host_->Take();
  Frame(240);  // swings back to straight ahead at 15°/s
  const auto sent = Commands(Versus_ID_Control_CS::kCmdCmdSync_Turret_Rotation, 1);
  ASSERT_GE(sent.size(), 5u);
  float previous = sent[0][0];  // the first step away from the yaw last sent (none: 0)
  for (std::size_t i = 1; i < sent.size(); ++i) {
    const float moved = std::fabs(sent[i][0] - previous);
    EXPECT_GT(moved, versus::Versus_Turret_Control_CS::thresholdAng) << i;
    EXPECT_LT(moved, versus::Versus_Turret_Control_CS::thresholdAng + 1) << "at the first step past it, " << i;
    previous = sent[i][0];
  }
  const float resting = turret(mine->gameObject()).currentAngles.y;
  EXPECT_LE(std::fabs(resting - previous), versus::Versus_Turret_Control_CS::thresholdAng)
      << "the last few degrees stay unsent";
  EXPECT_TRUE(Commands(Versus_ID_Control_CS::kCmdCmdSync_Turret_Rotation, 1).empty());
}

TEST_F(OnAClient, AnotherTanksTurretAndCannonEaseTowardThePublishedAnglesBySevenPhysicsSteps) {
  Versus_ID_Control_CS* other = Spawn(41, false);
  ASSERT_NE(other, nullptr);
  auto& yaw = turret(other->gameObject()).currentAngles.y;
  auto* cannon = other->gameObject().GetComponentInChildren<versus::Versus_Cannon_Control_CS>();
  other->NetworkturretAng(10);
  other->NetworkcannonAng(-5);
  const float factor = engine::Time::fixedDeltaTime() * 7;
  EXPECT_FLOAT_EQ(factor, 0.21f) << "the battle's physics step is 0.03 s";
  float expectedYaw = 0, expectedPitch = 0;
  for (int step = 0; step < 3; ++step) {
    const float before = yaw;
    for (int frame = 0; frame < 10 && yaw == before; ++frame) Frame();
    expectedYaw += (10 - expectedYaw) * factor;
    expectedPitch += (-5 - expectedPitch) * factor;
    EXPECT_NEAR(yaw, expectedYaw, 1e-4f) << "step " << step;
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, cannon->currentAngles.x), expectedPitch, 1e-4f) << "step " << step;
  }
  EXPECT_TRUE(Commands(Versus_ID_Control_CS::kCmdCmdSync_Turret_Rotation, 1).empty()) << "a follower sends nothing";
}

TEST_F(OnAClient, AWatchedTanksWheelsRideWithItsHullAndTurnAtThePublishedRate) {
  // The fixture's hull is the tank's root: give the template its transform sync and one jointed wheel.
  engine::GameObject& root = *engine_->FindTemplate("Test_Tank")->root;
  engine_->BuildDormant([&root] {
    root.AddComponent<net::NetworkTransform>()->interpolationDelay = 0;  // shown as soon as it arrives
    auto* wheel = engine::GameObject::Create("Wheel", &root.transform());
    wheel->transform().SetLocalPosition({1, -0.5f, 0});
    wheel->AddComponent<engine::Rigidbody>();
    wheel->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    wheel->AddComponent<engine::HingeJoint>()->connectedBody = root.GetComponent<engine::Rigidbody>();
    wheel->AddComponent<versus::Versus_Wheel_Rotate_CS>();
  });
  Versus_ID_Control_CS* other = Spawn(43, false);
  ASSERT_NE(other, nullptr);
  engine::GameObject& hull = other->gameObject();
  engine::Transform& wheel = *hull.transform().Find("Wheel");
  other->NetworkwheelLeftRate(0.5f);
  other->NetworkwheelRightRate(0.5f);
  // The host moves the tank 20 m between two snapshots: a simulated wheel would be left behind.
  // The layer's server time is the wall clock's, a few milliseconds past the welcome here.
  for (int i = 0; i < 2; ++i) {
    net::NetWriter pose = net::BeginMessage(net::MsgType::Pose);
    pose.WritePackedUInt32(std::uint32_t(i));
    net::WritePoseEntry(pose, 43, {0, true, true, {20.0f * float(i), 0, 43}, engine::Quaternion::identity()});
    host_->SendMessage(pose, net::kPoseChannel);
    while (net_->serverTime() < 0.002 * (i + 1)) Frame();
    Seconds(0.5);
  }
  EXPECT_NEAR(hull.transform().position().x, 20, 1e-3f) << "the hull followed";
  EXPECT_TRUE(wheel.gameObject().GetComponent<engine::Rigidbody>()->isKinematic()) << "carried with the hull";
  EXPECT_NEAR((wheel.position() - hull.transform().position()).magnitude(), std::sqrt(1.25f), 1e-3f);
  const engine::Quaternion before = wheel.localRotation();
  Frame(10);
  EXPECT_GT(engine::Quaternion::Angle(before, wheel.localRotation()), 1.0f) << "it turns at the published rate";
}

TEST_F(OnAClient, TheImpactSoundsWhatTheHostDecidedEvenOverAWreckAndABrokenStateIsRefused) {
  engine::AudioSystem& audio = Hear({vehicle::kArmourHitSound, vehicle::kGroundHitSound});
  // A wreck where the effects appear: its damage part is gone here, yet the host heard armour.
  Versus_ID_Control_CS* wreck = Spawn(42, false, 0, true);
  ASSERT_NE(wreck, nullptr);
  ASSERT_EQ(wreck->GetComponent<versus::Versus_Damage_Control_CS>(), nullptr);
  host_->SendMessage(ImpactSpawn(50, {1}));
  host_->SendMessage(ImpactSpawn(51, {0}));
  host_->SendMessage(ImpactSpawn(52, {}));
  Frame(2);
  EXPECT_EQ(Heard(audio), (std::vector<std::string>{vehicle::kArmourHitSound, vehicle::kGroundHitSound,
                                                      vehicle::kGroundHitSound}));

  audio.ClearLog();
  host_->SendMessage(ImpactSpawn(53, {1, 7}));  // a stray byte after the flag
  Frame(2);
  EXPECT_EQ(net_->FindIdentity(53), nullptr) << "a spawn with a broken state is not made";
  EXPECT_TRUE(Heard(audio).empty());
  EXPECT_EQ(LogCount("Spawn of Test_Impact: Versus_Impact_Sound_CS state: bytes left over"), 1u);
}

TEST_F(OnAClient, TheOwnTankWearsThisMachinesShopPaintAndTheOthersTheirTeams) {
  const Veltro::ShopItem& desert = *Veltro::FindShopItem("paint_desert");
  engine::PlayerPrefs().SetInt("VELTRO_OWNED_paint_desert", 1);
  engine::PlayerPrefs().SetString("VELTRO_TANK_PAINT", "paint_desert");
  const auto colour = [](Versus_ID_Control_CS* tank) {
    return tank->GetComponentInChildren<engine::MeshRenderer>()->material()->color();
  };
  Versus_ID_Control_CS* other = Spawn(41, false);
  Versus_ID_Control_CS* mine = Spawn(40, true);
  engine::PlayerPrefs().DeleteKey("VELTRO_TANK_PAINT");
  engine::PlayerPrefs().DeleteKey("VELTRO_OWNED_paint_desert");
  ASSERT_TRUE(mine && other);
  EXPECT_EQ(colour(mine), desert.color);
  EXPECT_EQ(colour(other), (engine::Color{0.35f, 0.4f, 0.25f, 1}));
}

TEST_F(OnAClient, ALateJoinerSeesATankDestroyedByDamageAsAWreckFromItsFirstFrame) {
  Versus_ID_Control_CS* wreck = Spawn(42, false, 0, true);
  ASSERT_NE(wreck, nullptr);
  EXPECT_TRUE(wreck->gameObject().CompareTag("Finish"));
  EXPECT_EQ(wreck->gameObject().GetComponent<versus::Versus_Damage_Control_CS>(), nullptr) << "its damage part is gone";
  EXPECT_EQ(wreck->gameObject().GetComponentInChildren<versus::Versus_Turret_Control_CS>(), nullptr);
}

}  // namespace
}  // namespace versustest
