// The battle's effect sounds where their effects happen: the shot at the muzzle, the shell's
// impact (armour on a tank, ground elsewhere), the explosion of a destroyed tank, a crate's
// crash, and the limit on plays of one clip at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/audio/effect_sounds.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/case_name.h"
#include "vehicle/break_object_cs.h"
#include "vehicle/bullet_nav_cs.h"
#include "vehicle/damage_control_cs.h"
#include "vehicle/effect_sound.h"

namespace battletest {
namespace {

class EffectSounds : public BattleScene {
 protected:
  void SetUp() override {
    BattleScene::SetUp();
    content::RegisterEffectSounds();
    audio_ = engine_->AddSystem(std::make_unique<engine::AudioSystem>());
  }
  // The effect clips started so far, in order, with their game times.
  std::vector<std::pair<std::string, double>> Effects() const {
    std::vector<std::pair<std::string, double>> effects;
    for (const engine::PlayedSound& s : audio_->log())
      if (s.clip != "Tank_Engine") effects.emplace_back(s.clip, s.time);
    return effects;
  }
  // A shell flying at 100 units a second along +z from z = 0, at height 2.
  engine::GameObject* Shell() {
    engine::GameObject* shell = engine::Instantiate(engine::TemplateRef{engine_->FindTemplate("Shell")}, {0, 2, 0},
                                                    engine::Quaternion::identity());
    shell->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 100});
    return shell;
  }
  engine::AudioSystem* audio_ = nullptr;
};

struct ImpactCase {
  const char* what;
  bool onTank;
  const char* sound;
  friend void PrintTo(const ImpactCase& c, std::ostream* os) { *os << c.what; }
};

class Impacts : public EffectSounds, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(Impacts, SoundOfWhatTheShellStruck) {
  // A wall 10 units ahead: a tank's plate (its root takes damage) or plain scenery.
  engine::GameObject* root = engine::GameObject::Create("Wall");
  if (GetParam().onTank) root->AddComponent<vehicle::Damage_Control_CS>();
  engine::GameObject* plate = engine::GameObject::Create("Plate", &root->transform());
  plate->SetLayer(11);
  plate->transform().SetPosition({0, 2, 10});
  plate->AddComponent<engine::BoxCollider>()->size = {6, 4, 0.5f};
  Frames(1);
  Shell();
  Seconds(0.5);
  const auto effects = Effects();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].first, GetParam().sound);
  EXPECT_NEAR(effects[0].second, 0.1, 0.05) << "the shell needs 0.1 s to the wall";
}

INSTANTIATE_TEST_SUITE_P(EffectSounds, Impacts,
                         ::testing::Values(ImpactCase{"a tank", true, vehicle::kArmourHitSound},
                                           ImpactCase{"scenery", false, vehicle::kGroundHitSound}),
                         testsupport::ByWhat());

TEST_F(EffectSounds, TheShotSoundsAtTheMuzzleAndAKillExplodesOnce) {
  FlatGround();
  Controller();
  Tank("Tank_A", {0, 1.3f, 0}, 0, true, 0);
  engine::GameObject* enemy = Tank("Tank_A", {0, 1.3f, 30}, 180, false, 1);
  Seconds(5.5);  // past the immunity
  audio_->ClearLog();
  Tap("Fire_Press");
  ASSERT_FALSE(Effects().empty());
  EXPECT_EQ(Effects()[0].first, vehicle::kShotSound);
  EXPECT_FALSE(engine::FindObjectsOfType<vehicle::Bullet_Nav_CS>().empty()) << "the shell left with the sound";
  auto* damage = Damage(enemy);
  EXPECT_TRUE(damage->Get_Damage(1e6f));
  EXPECT_FALSE(damage->Get_Damage(1e6f));
  Frames(2);
  int explosions = 0;
  for (const auto& [clip, time] : Effects()) explosions += clip == vehicle::kExplosionSound;
  EXPECT_EQ(explosions, 1);
}

TEST_F(EffectSounds, ACrateCrashesWhenItBreaks) {
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  crate->SetActive(false);
  crate->transform().SetPosition({0, 2, 10});
  auto* box = crate->AddComponent<engine::BoxCollider>();
  box->size = {2, 2, 2};
  box->SetIsTrigger(true);
  crate->AddComponent<vehicle::Break_Object_CS>()->lagTime = 0.5f;
  crate->SetActive(true);
  Frames(1);
  Shell();
  Seconds(1);
  // The shell bursts on the crate (casts see triggers), which gives way lagTime later.
  const auto effects = Effects();
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0].first, vehicle::kGroundHitSound);
  EXPECT_EQ(effects[1].first, vehicle::kCrateSound);
  EXPECT_NEAR(effects[1].second - effects[0].second, 0.5, 0.05);
}

TEST_F(EffectSounds, OneClipSoundsAtMostSevenTimesAtOnce) {
  for (int i = 0; i < vehicle::kMaxSimultaneousPlays + 1; ++i) vehicle::Play_Effect_Sound(vehicle::kShotSound, {});
  EXPECT_EQ(Effects().size(), std::size_t(vehicle::kMaxSimultaneousPlays));
  vehicle::Play_Effect_Sound(vehicle::kCrateSound, {});  // another clip has room of its own
  EXPECT_EQ(Effects().size(), std::size_t(vehicle::kMaxSimultaneousPlays) + 1);
  Seconds(engine::AudioClipLibrary::Find(vehicle::kShotSound)->length() + 0.1);
  vehicle::Play_Effect_Sound(vehicle::kShotSound, {});
  EXPECT_EQ(Effects().back().first, vehicle::kShotSound) << "the shots that ended made room";
  vehicle::Play_Effect_Sound("No_Such_Clip", {});
  EXPECT_EQ(Effects().back().first, vehicle::kShotSound);
}

}  // namespace
}  // namespace battletest
