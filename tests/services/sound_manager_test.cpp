/*
 * Plays sounds through the manager on a real audio system and reads the result from that system's
 * log and from the sources. The fixture rebuilds the audio system and the manager with short
 * synthesized clips, and repeats this after NewRun, since both belong to the discarded engine. The
 * tests cover the limit on overlapping plays, the choice of source, the stored switches and
 * pausing music.
 */
#include "services/sound_manager.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "services_fixture.h"

namespace {

using servicestest::ServicesTest;
using Veltro::PlayingState;
using Veltro::SoundManager;

class SoundManagerTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    AddSounds();
  }
  // Call again after each NewRun, because until then audio_ and sounds_ point into the destroyed
  // engine. The object stays inactive until its sources and clips are assigned, and the closing
  // frame lets the stored switches reach the sources.
  void AddSounds() {
    audio_ = engine_->AddSystem(std::make_unique<engine::AudioSystem>());
    engine::GameObject* o = engine::GameObject::Create("Sounds");
    o->SetActive(false);
    sounds_ = o->AddComponent<SoundManager>();
    sounds_->bgmSource = Source("Music");
    sounds_->sfxSource = Source("Effects");
    sounds_->hit.clip = engine::synth::MakeClip("hit", engine::synth::Tone(440, 440, 1.0f));
    sounds_->background.clip = engine::synth::MakeClip("background", engine::synth::Tone(220, 220, 4.0f));
    o->SetActive(true);
    Frames(1);
  }
  engine::AudioSource* Source(const std::string& name) {
    auto* s = engine::GameObject::Create(name, &sounds_->transform())->AddComponent<engine::AudioSource>();
    // Keeps the source silent until the manager uses it, so the log holds only plays that a test
    // asked for.
    s->playOnAwake = false;
    return s;
  }
  engine::AudioSystem* audio_ = nullptr;
  SoundManager* sounds_ = nullptr;
};

TEST_F(SoundManagerTest, EighthSimultaneousPlayIsRefusedAndVolumesScaleDown) {
  for (int i = 0; i < 8; ++i) sounds_->PlaySound(sounds_->hit, false, true, 1);
  Frames(1);
  const auto& log = audio_->log();
  ASSERT_EQ(log.size(), 7u);
  // Each further play of the same sound is quieter, at 1/n of the volume: the second at 0.5, the
  // third at 0.333. The eighth is dropped without an entry in the log.
  EXPECT_FLOAT_EQ(log[0].volume, 1);
  EXPECT_FLOAT_EQ(log[1].volume, 0.5f);
  EXPECT_FLOAT_EQ(log[2].volume, 1.f / 3);
  EXPECT_EQ(sounds_->hit.simultaneousPlayCount, 7);
  // Each play is over after 0.7 of the clip's length.
  Frames(25);
  // 26 frames, about 0.87 s, have passed since the plays began, which is beyond 0.7 s for the
  // one-second clip. The count is back at zero, so a new play is accepted.
  EXPECT_EQ(sounds_->hit.simultaneousPlayCount, 0);
  sounds_->PlaySound(sounds_->hit, false, true, 1);
  Frames(1);
  EXPECT_EQ(audio_->log().size(), 8u);
}

TEST_F(SoundManagerTest, SpecialSoundWithoutSpecialSourcePlaysOnTheEffects) {
  sounds_->PlaySound(sounds_->hit, true, false, 0.8f);
  Frames(1);
  ASSERT_EQ(audio_->log().size(), 1u);
  // The sources are children of the manager's object, which gives this path.
  EXPECT_EQ(audio_->log()[0].source, "/Sounds/Effects");
  EXPECT_FLOAT_EQ(audio_->log()[0].volume, 0.8f);
}

TEST_F(SoundManagerTest, SwitchesDefaultToOnAndPersist) {
  EXPECT_FALSE(sounds_->IsMusicOff());
  EXPECT_FALSE(sounds_->IsSoundOff());
  int soundEvents = 0;
  auto token = SoundManager::SoundStatusChanged.Add([&](bool) { ++soundEvents; });
  sounds_->ToggleSound();
  // The toggle has already switched sound off, since it is on by default.
  sounds_->SetSoundOn(false);  // no change, no event
  SoundManager::SoundStatusChanged.Remove(token);
  EXPECT_EQ(soundEvents, 1);
  EXPECT_TRUE(sounds_->sfxSource->mute);

  NewRun();
  AddSounds();
  EXPECT_TRUE(sounds_->IsSoundOff());
  EXPECT_TRUE(sounds_->sfxSource->mute);  // applied at the first frame
  EXPECT_FALSE(sounds_->bgmSource->mute);
}

TEST_F(SoundManagerTest, MusicTogglePausesAndResumesFromTheSamePoint) {
  sounds_->PlayMusic(sounds_->background, true);
  Frames(30);
  sounds_->ToggleMusic();
  EXPECT_EQ(sounds_->musicState, PlayingState::Paused);
  EXPECT_TRUE(sounds_->bgmSource->mute);
  const float at = sounds_->bgmSource->time();
  Frames(30);
  // Exact equality is meant: a paused source must not advance at all in 30 frames.
  EXPECT_EQ(sounds_->bgmSource->time(), at);
  sounds_->ToggleMusic();
  EXPECT_EQ(sounds_->musicState, PlayingState::Playing);
  EXPECT_FALSE(sounds_->bgmSource->mute);
  EXPECT_TRUE(sounds_->bgmSource->isPlaying());
  // No frame has run since resuming, so the position must still be the one saved at the pause.
  // Restarting the clip would give zero.
  EXPECT_EQ(sounds_->bgmSource->time(), at);
  sounds_->StopMusic();
  EXPECT_EQ(sounds_->musicState, PlayingState::Stopped);
}

}  // namespace
