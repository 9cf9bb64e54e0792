// The shell's impact is heard alike on every machine: the server's shell decides armour or
// ground before its strike and the effect's spawn carries that (a client's side is in
// versus_parts_test.cpp).
#include "tests/support/case_name.h"
#include "tests/versus/versus_fixture.h"
#include "versus/versus_bullet_nav_cs.h"

namespace versustest {
namespace {

using versus::Versus_ID_Control_CS;
using versus::Versus_Impact_Sound_CS;

struct StruckCase {
  const char* what;
  int target;  // 0 a tank that takes damage, 1 its wreck, 2 nothing of a tank
  bool armour;
  friend void PrintTo(const StruckCase& c, std::ostream* os) { *os << c.what; }
};

class ImpactOnTheHost : public VersusTest, public ::testing::WithParamInterface<StruckCase> {};

TEST_P(ImpactOnTheHost, TheShellsStrikeTellsTheEffectWhatItSoundsLikeEverywhere) {
  engine::AudioSystem& audio = Hear({vehicle::kArmourHitSound, vehicle::kGroundHitSound});
  LoadScene({{"Host_Player", true, 0}, {"Client_Player_1", true, 1}});
  auto* t = StartHost();
  Frame(2);
  nettest::FakePeer peer = Join(t);
  Frame(2);
  Versus_ID_Control_CS* tank = tankOf("Client_Player_1");
  ASSERT_NE(tank, nullptr);
  Seconds(5.1);  // past the tank's first immunity: the shell kills
  if (GetParam().target == 1) {
    DestroyTank(tank);
    Frame();
  }
  engine::GameObject* rock = engine::GameObject::Create("Rock");
  peer.Take();
  audio.ClearLog();

  auto* shell = engine::GameObject::Create("Shell")->AddComponent<versus::Versus_Bullet_Nav_CS>();
  shell->brokenObject = engine::TemplateRef{engine_->FindTemplate("Test_Impact")};
  shell->attackForce = 1e6f;
  shell->hitTransform = GetParam().target == 2 ? &rock->transform() : &tank->transform();
  shell->impactVelocity = {0, 0, 250};
  shell->hitNormal = {0, 0, -1};
  shell->Hit();
  Frame(2);

  const char* sound = GetParam().armour ? vehicle::kArmourHitSound : vehicle::kGroundHitSound;
  EXPECT_EQ(Heard(audio), std::vector<std::string>{sound});
  const auto spawns = nettest::FakePeer::OfType(peer.Take(), net::MsgType::Spawn);
  ASSERT_EQ(spawns.size(), 1u);
  // The client's copy takes the spawn as it would: same sound, whatever its copy of the tank is by then.
  auto* sent = engine::GameObject::Create("Sent")->AddComponent<Versus_Impact_Sound_CS>();
  auto r = spawns[0].reader();
  std::uint32_t netId = 0, controller = 0, mask = 0, length = 0;
  std::string asset;
  std::uint8_t flags = 0;
  engine::Vector3 position;
  engine::Quaternion rotation;
  r.ReadPackedUInt32(netId);
  r.ReadString(asset);
  r.ReadByte(flags);
  r.ReadPackedUInt32(controller);
  r.ReadVector3(position);
  r.ReadQuaternion(rotation);
  r.ReadPackedUInt32(mask);
  r.ReadPackedUInt32(length);
  ASSERT_EQ(asset, "Test_Impact");
  ASSERT_EQ(mask, 1u);
  net::NetReader state;
  ASSERT_TRUE(r.ReadSub(length, state));
  sent->armour = !GetParam().armour;
  sent->OnDeserialize(state, true);
  EXPECT_TRUE(state.ok() && state.atEnd());
  EXPECT_EQ(sent->armour, GetParam().armour);
}

INSTANTIATE_TEST_SUITE_P(Versus, ImpactOnTheHost,
                         ::testing::Values(StruckCase{"a tank, the killing hit", 0, true},
                                           StruckCase{"a wreck", 1, false},
                                           StruckCase{"scenery", 2, false}),
                         testsupport::ByWhat());

}  // namespace
}  // namespace versustest
