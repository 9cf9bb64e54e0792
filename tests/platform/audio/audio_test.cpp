/*
 * Plays clips and checks how loud they are, where they sound and when they end. Sources and the
 * AudioSystem take a clip in, and the results are read back from the system's log, from the
 * sources' own time and from a backend that records what it is told. Time moves only through
 * engine_->Frame, so lengths are counted in frames. The mixer and the listener's volume are
 * reached globally, so the fixture sets them to neutral before each test. The last test covers the
 * generated sounds without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace {

using engine::AudioMixer;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine_ = std::make_unique<engine::Engine>();
    audio_ = engine_->AddSystem(std::make_unique<engine::AudioSystem>());
    // Zero decibels is a gain of 1. Only the volumes are put back here, not the mutes, so a test
    // that mutes a group has to unmute it.
    for (const char* p : {"Master_Volume", "SE_Volume", "BGM_Volume"}) AudioMixer::Main()->SetFloat(p, 0);
    engine::AudioListener::volume = 1;
    // The timing tests below count on this length of 0.2 s.
    clip_ = engine::synth::MakeClip("hit", engine::synth::Tone(880, 440, 0.2f));
  }
  // The engine owns the audio system, so audio_ must not be used after this.
  void TearDown() override { engine_.reset(); }
  engine::AudioSource* Source(const char* group) {
    auto* s = engine::GameObject::Create("Ball")->AddComponent<engine::AudioSource>();
    s->outputGroup = group;
    s->clip = clip_;
    return s;
  }
  std::unique_ptr<engine::Engine> engine_;
  engine::AudioSystem* audio_ = nullptr;
  std::shared_ptr<engine::AudioClip> clip_;
};

TEST_F(AudioTest, LogsEffectiveVolumeThroughGroupsListenerMuteAndOneShots) {
  // A gain is 10 to the power of dB / 20, and a group's gain multiplies with Master's: here 0.1 *
  // 0.5 = 0.05 for SE.
  AudioMixer::Main()->SetFloat("SE_Volume", -20);  // a tenth
  AudioMixer::Main()->SetFloat("Master_Volume", -6.0206f);  // a half
  auto* se = Source("SE");
  se->volume = 0.8f;
  se->Play();
  // The scale of a one-shot comes on top of the source's volume: 0.8 * 0.5 * 0.1 * 0.5 = 0.02.
  se->PlayOneShot(clip_, 0.5f);
  se->mute = true;
  // A muted source still plays and is still logged, with volume 0.
  se->Play();
  se->mute = false;
  engine::AudioListener::volume = 0.5f;
  Source("BGM")->Play();

  const auto& log = audio_->log();
  ASSERT_EQ(log.size(), 4u);
  // An entry keeps the volume from the moment of playing, so halving the listener later leaves
  // this one alone.
  EXPECT_NEAR(log[0].volume, 0.8f * 0.1f * 0.5f, 1e-4f);
  EXPECT_NEAR(log[1].volume, 0.8f * 0.5f * 0.1f * 0.5f, 1e-4f);
  EXPECT_EQ(log[2].volume, 0);
  EXPECT_NEAR(log[3].volume, 0.5f * 0.5f, 1e-4f);
  EXPECT_EQ(log[0].clip, "hit");
  EXPECT_EQ(log[0].source, "/Ball");
}

TEST_F(AudioTest, MixerParametersClampAndUnknownOnesRefuse) {
  float dB = 1;
  // Out of range is not an error: the value is clamped and the call succeeds. At the floor the
  // gain is exactly 0, not merely very small.
  EXPECT_TRUE(AudioMixer::Main()->SetFloat("BGM_Volume", -200));
  EXPECT_TRUE(AudioMixer::Main()->GetFloat("BGM_Volume", dB));
  EXPECT_EQ(dB, AudioMixer::kMinDb);
  EXPECT_EQ(AudioMixer::Main()->GroupGain("BGM"), 0);
  EXPECT_FALSE(AudioMixer::Main()->SetFloat("Nope", 0));
  EXPECT_FALSE(AudioMixer::Main()->GetFloat("Nope", dB));
}

TEST_F(AudioTest, AMutedGroupSilencesItselfAndWhatIsUnderItAndKeepsItsVolume) {
  AudioMixer& mixer = *AudioMixer::Main();
  mixer.SetFloat("SE_Volume", -20);
  ASSERT_TRUE(mixer.SetMuted("SE", true));
  EXPECT_EQ(mixer.GroupGain("SE"), 0);
  EXPECT_EQ(mixer.GroupGain("BGM"), 1);
  float dB = 0;
  EXPECT_TRUE(mixer.GetFloat("SE_Volume", dB));
  EXPECT_EQ(dB, -20) << "the sliders' parameter is untouched";
  mixer.SetMuted("SE", false);
  EXPECT_NEAR(mixer.GroupGain("SE"), 0.1f, 1e-4f);
  // SE and BGM hang under Master, so muting it silences BGM without touching BGM's own switch.
  mixer.SetMuted("Master", true);
  EXPECT_EQ(mixer.GroupGain("BGM"), 0);
  mixer.SetMuted("Master", false);
  EXPECT_FALSE(mixer.SetMuted("Nope", true));
  EXPECT_FALSE(mixer.IsMuted("Nope"));
}

TEST_F(AudioTest, ClipsEndUnlessTheyLoop) {
  auto* once = Source("SE");
  auto* music = Source("BGM");
  music->loop = true;
  once->Play();
  music->Play();
  for (int i = 0; i < 20; ++i) engine_->Frame(0.02);  // 0.4 s, twice the clip
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(music->isPlaying());
  // A looping clip's time wraps, so it stays below the length even after 0.4 s.
  EXPECT_LT(music->time(), clip_->length());
  once->clip = nullptr;
  once->Play();
  EXPECT_TRUE(engine::Log::Contains("has no clip to play"));
}

// What the backend is told, voice by voice.
class RecordingBackend : public engine::AudioBackend {
 public:
  // Holds the voices now sounding: Stop erases its entry, so a missing key means the voice has
  // ended.
  std::map<int, engine::VoiceState> playing;
  void Play(int voice, const std::shared_ptr<engine::AudioClip>&, float, const engine::VoiceState& s) override {
    playing[voice] = s;
  }
  void Update(int voice, const engine::VoiceState& s) override { playing[voice] = s; }
  void Stop(int voice) override { playing.erase(voice); }
};

TEST_F(AudioTest, AClipPlayedAtAPointIsPositionedThroughItsGroupAndEndsWithTheClip) {
  // The fixture's engine is taken down first, so that two never exist side by side.
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>();
  auto backend = std::make_unique<RecordingBackend>();
  // Taken before the backend is moved into the system, and valid for as long as engine_ keeps that
  // system.
  RecordingBackend* heard = backend.get();
  audio_ = engine_->AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
  AudioMixer::Main()->SetFloat("SE_Volume", -20);
  const int voice = audio_->PlayClipAtPoint(clip_, {3, 0, 4}, "SE", 0.5f, 15);
  ASSERT_EQ(heard->playing.count(voice), 1u);
  // Refers into the map, so it is good only until the voice is stopped and its entry erased.
  const engine::VoiceState& state = heard->playing[voice];
  EXPECT_EQ(state.position, engine::Vector3(3, 0, 4));
  EXPECT_EQ(state.spatialBlend, 1);
  EXPECT_EQ(state.minDistance, 15);
  EXPECT_NEAR(state.volume, 0.5f * 0.1f, 1e-4f);
  // No source object is involved, so the log names the group instead.
  EXPECT_EQ(audio_->log().back().source, "SE");
  EXPECT_EQ(audio_->log().back().deviceTime, -1) << "the null backend has no clock";
  EXPECT_EQ(audio_->PlayingCount(*clip_), 1);
  AudioMixer::Main()->SetMuted("SE", true);
  // The mute reaches a sounding voice with the next frame's update, not at the call.
  engine_->Frame(0.02);
  EXPECT_EQ(heard->playing[voice].volume, 0) << "a switch muting the group silences it while it sounds";
  AudioMixer::Main()->SetMuted("SE", false);
  for (int i = 0; i < 10; ++i) engine_->Frame(0.02);  // past the 0.2 s clip
  EXPECT_EQ(heard->playing.count(voice), 0u);
  EXPECT_EQ(audio_->PlayingCount(*clip_), 0);
  // Voice 0 stands for nothing played.
  EXPECT_EQ(audio_->PlayClipAtPoint(nullptr, {}, "SE"), 0);
}

// A backend that plays nothing gets no updates, but the voices keep the same time by it.
TEST_F(AudioTest, VoicesKeepTimeByPitchAndPauseWhetherOrNotTheBackendPlays) {
  for (const bool plays : {false, true}) {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    std::unique_ptr<engine::AudioBackend> backend = std::make_unique<engine::NullAudioBackend>();
    if (plays) backend = std::make_unique<RecordingBackend>();
    audio_ = engine_->AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
    auto* source = Source("SE");
    source->pitch = 2;  // the 0.2 s clip lasts 0.1 s
    source->Play();
    for (int i = 0; i < 3; ++i) engine_->Frame(0.02);
    // Three frames of 0.02 s at double pitch: 3 * 0.02 * 2 = 0.12 s into the clip.
    EXPECT_NEAR(source->time(), 0.12f, 1e-4f) << "plays " << plays;
    source->Pause();
    // Without the pause these five frames would add 0.2 s and run past the end of the clip.
    for (int i = 0; i < 5; ++i) engine_->Frame(0.02);
    EXPECT_NEAR(source->time(), 0.12f, 1e-4f) << "plays " << plays;
    source->UnPause();
    // One more frame brings it to 0.16 s, short of 0.2, and the two after that reach 0.24 and end
    // it.
    engine_->Frame(0.02);
    EXPECT_TRUE(source->isPlaying()) << "plays " << plays;
    for (int i = 0; i < 2; ++i) engine_->Frame(0.02);
    EXPECT_FALSE(source->isPlaying()) << "plays " << plays;
    EXPECT_EQ(audio_->PlayingCount(*clip_), 0) << "plays " << plays;
  }
}

TEST(Synth, ShapesAreDeterministicAndBounded) {
  using namespace engine::synth;
  auto tone = Tone(440, 440, 0.5f, Wave::Sine, 0.5f);
  EXPECT_EQ(tone.size(), std::size_t(kSampleRate / 2));
  ApplyEnvelope(tone, {0.05f, 0.05f, 0.5f, 0.1f});
  EXPECT_EQ(tone.front(), 0);
  EXPECT_NEAR(tone.back(), 0, 1e-3f);
  EXPECT_EQ(Noise(0.1f, 0.5f, 3), Noise(0.1f, 0.5f, 3));
  std::vector<float> mix = Noise(0.1f, 1, 1);
  // Laying 0.1 s of noise in at 0.05 s makes the mix grow to 0.15 s.
  MixInto(mix, Noise(0.1f, 1, 2), 0.05f);
  EXPECT_EQ(mix.size(), std::size_t(kSampleRate * 0.15f));
  // Two noises at full strength can add up to nearly 2, so the mix has to be held within 1.
  for (float s : mix) ASSERT_LE(std::fabs(s), 1.f);
  // Note 69 is 440 Hz, and 12 notes higher is an octave, so twice that.
  EXPECT_NEAR(MidiToHz(81), 880, 1e-3f);
  // The -1 is a rest: it is silent but still takes its quarter second.
  EXPECT_NEAR(MakeClip("m", Melody({{60, 0.25f}, {-1, 0.25f}}))->length(), 0.5f, 1e-3f);
}

}  // namespace
