#include "content/audio/battle_audio.h"

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace content {

namespace {

using engine::synth::Envelope;
using engine::synth::Melody;
using engine::synth::MixInto;
using engine::synth::Note;
using engine::synth::Wave;

constexpr int kRest = -1;

// A driving march in D minor over a pulsing bass; sixteen seconds that loop cleanly.
std::vector<float> BattleTheme() {
  const float e = 0.25f;  // an eighth at 120 beats per minute
  std::vector<Note> lead;
  for (int bar : {62, 65, 67, 65}) {
    for (int step : {0, 0, 7, 5, 3, 5, 0, kRest}) lead.push_back({step == kRest ? kRest : bar + step, e});
    lead.push_back({bar + 12, e * 8});
  }
  std::vector<Note> bass;
  for (int root : {38, 41, 43, 41})
    for (int i = 0; i < 8; ++i) bass.push_back({i % 2 ? root + 12 : root, e * 2});
  std::vector<float> music = Melody(lead, Wave::Square, {0.005f, 0.05f, 0.6f, 0.05f}, 0.18f);
  MixInto(music, Melody(bass, Wave::Triangle, {0.005f, 0.1f, 0.5f, 0.1f}, 0.35f));
  return music;
}

// A rising major fanfare that ends on a held chord.
std::vector<float> VictoryTheme() {
  const std::vector<Note> lead{{67, 0.2f}, {67, 0.2f}, {67, 0.2f}, {72, 0.6f}, {71, 0.2f}, {72, 0.2f},
                               {74, 0.2f}, {76, 1.2f}, {kRest, 0.4f}};
  std::vector<float> music = Melody(lead, Wave::Square, {0.01f, 0.08f, 0.7f, 0.2f}, 0.2f);
  const Envelope held{0.05f, 0.3f, 0.6f, 0.8f};
  for (int note : {48, 55, 64}) MixInto(music, Melody({{note, 1.6f}}, Wave::Triangle, held, 0.2f), 1.6f);
  return music;
}

// A slow descent in minor, fading out low.
std::vector<float> DefeatTheme() {
  const std::vector<Note> lead{{69, 0.5f}, {67, 0.5f}, {65, 0.5f}, {64, 0.5f}, {62, 1.5f}, {kRest, 0.5f}};
  std::vector<float> music = Melody(lead, Wave::Triangle, {0.02f, 0.2f, 0.6f, 0.3f}, 0.3f);
  MixInto(music, Melody({{38, 3.5f}}, Wave::Saw, {0.3f, 0.5f, 0.4f, 1.0f}, 0.12f));
  return music;
}

// A rumbling idle: a low saw and its octave with a little noise, softened so it
// rumbles rather than buzzes under the shots. Whole cycles of 55 Hz in one second,
// so the loop has no click: the filter runs over two seconds and the second is
// kept, which starts where the first left the filter. Pitch does the revving.
std::vector<float> EngineLoop() {
  std::vector<float> sound = engine::synth::Tone(55, 55, 2.0f, Wave::Saw, 0.5f);
  MixInto(sound, engine::synth::Tone(110, 110, 2.0f, Wave::Square, 0.12f));
  std::vector<float> noise = engine::synth::Noise(1.0f, 0.08f, 7);
  MixInto(sound, noise);
  MixInto(sound, noise, 1.0f);
  engine::synth::LowPass(sound, 500);
  engine::synth::LowPass(sound, 900);
  sound.erase(sound.begin(), sound.begin() + engine::synth::kSampleRate);
  return sound;
}

}  // namespace

void RegisterBattleAudio() {
  using engine::AudioClipLibrary;
  using engine::synth::MakeClip;
  // Synthesised when first asked for: only the battle scenes play them.
  AudioClipLibrary::Register(kBattleMusicClip, [] { return MakeClip(kBattleMusicClip, BattleTheme()); });
  AudioClipLibrary::Register(kVictoryMusicClip, [] { return MakeClip(kVictoryMusicClip, VictoryTheme()); });
  AudioClipLibrary::Register(kDefeatMusicClip, [] { return MakeClip(kDefeatMusicClip, DefeatTheme()); });
  AudioClipLibrary::Register(kTankEngineClip, [] { return MakeClip(kTankEngineClip, EngineLoop()); });
}

}  // namespace content
