#include "content/audio/effect_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"
#include "vehicle/effect_sound.h"

namespace content {

namespace {

using engine::synth::ApplyDecay;
using engine::synth::LowPass;
using engine::synth::MixInto;
using engine::synth::Noise;
using engine::synth::Tone;
using engine::synth::Wave;

// Each layer: a sound that starts at once, rises in a few milliseconds and falls away.
std::vector<float> Struck(std::vector<float> sound, float attack, float halfLife) {
  ApplyDecay(sound, attack, halfLife);
  return sound;
}

// The whole sound scaled to this peak: the mix of a busy moment stays clear of clipping.
std::vector<float> AtPeak(std::vector<float> sound, float peak) {
  float loudest = 0;
  for (float s : sound) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0)
    for (float& s : sound) s *= peak / loudest;
  return sound;
}

// Noise softened to a given brightness: low cut-offs rumble, high ones crack.
std::vector<float> Rumble(float seconds, float cutoffHz, float amplitude, std::uint64_t seed) {
  std::vector<float> noise = Noise(seconds, amplitude, seed);
  LowPass(noise, cutoffHz);
  LowPass(noise, cutoffHz);  // twice: a gentler slope, no hiss on top
  return noise;
}

// A deep thump with a short crack and a rolling tail.
std::vector<float> CannonShot() {
  std::vector<float> shot = Struck(Tone(120, 38, 0.9f, Wave::Sine, 0.55f), 0.003f, 0.09f);
  MixInto(shot, Struck(Rumble(0.9f, 1800, 1.6f, 11), 0.002f, 0.035f));
  MixInto(shot, Struck(Rumble(0.9f, 300, 2.2f, 12), 0.004f, 0.2f));
  return AtPeak(shot, 0.5f);
}

// Dirt thrown up: a sharp crack, a dull thud and a spray of earth.
std::vector<float> GroundHit() {
  std::vector<float> hit = Struck(Tone(95, 45, 0.55f, Wave::Sine, 0.5f), 0.003f, 0.06f);
  MixInto(hit, Struck(Rumble(0.55f, 2600, 1.4f, 22), 0.001f, 0.015f));
  MixInto(hit, Struck(Rumble(0.55f, 900, 1.8f, 21), 0.003f, 0.08f));
  return AtPeak(hit, 0.6f);
}

// Steel struck: a short knock and a ringing of a few inharmonic partials.
std::vector<float> ArmourHit() {
  std::vector<float> hit = Struck(Rumble(0.7f, 3000, 1.2f, 31), 0.001f, 0.012f);
  const float partials[][3] = {{410, 0.22f, 0.12f}, {1030, 0.14f, 0.08f}, {1720, 0.08f, 0.05f}, {2390, 0.05f, 0.035f}};
  for (const auto& [hz, amplitude, halfLife] : partials)
    MixInto(hit, Struck(Tone(hz, hz * 0.985f, 0.7f, Wave::Sine, amplitude), 0.001f, halfLife));
  MixInto(hit, Struck(Tone(130, 90, 0.7f, Wave::Sine, 0.35f), 0.002f, 0.05f));
  return AtPeak(hit, 0.6f);
}

// A long, low blast with debris crackling in it.
std::vector<float> Explosion() {
  std::vector<float> blast = Struck(Tone(80, 26, 2.0f, Wave::Sine, 0.6f), 0.004f, 0.25f);
  MixInto(blast, Struck(Rumble(2.0f, 450, 2.6f, 41), 0.004f, 0.35f));
  MixInto(blast, Struck(Rumble(2.0f, 2200, 0.9f, 42), 0.003f, 0.09f));
  MixInto(blast, Struck(Rumble(1.6f, 1400, 0.5f, 43), 0.01f, 0.15f), 0.18f);
  return AtPeak(blast, 0.65f);
}

// Planks giving way: a knock and a few splintering cracks.
std::vector<float> CrateBreak() {
  std::vector<float> crate = Struck(Tone(190, 140, 0.5f, Wave::Triangle, 0.35f), 0.002f, 0.04f);
  const float cracks[][2] = {{0.0f, 1.2f}, {0.05f, 0.9f}, {0.11f, 1.0f}, {0.19f, 0.6f}};
  std::uint64_t seed = 51;
  for (const auto& [at, amplitude] : cracks)
    MixInto(crate, Struck(Rumble(0.25f, 2400, amplitude, seed++), 0.001f, 0.018f), at);
  return AtPeak(crate, 0.5f);
}

// Back in the fight: a quick rising major arpeggio, soft and round.
std::vector<float> Respawn() {
  std::vector<float> chime;
  float at = 0;
  for (int midi : {67, 71, 74, 79}) {
    const float hz = engine::synth::MidiToHz(midi);
    MixInto(chime, Struck(Tone(hz, hz, 0.45f, Wave::Triangle, 0.22f), 0.005f, 0.09f), at);
    at += 0.07f;
  }
  return AtPeak(chime, 0.35f);
}

// A soft tick for a pressed button.
std::vector<float> Click() { return AtPeak(Struck(Tone(1400, 900, 0.05f, Wave::Sine, 1), 0.001f, 0.008f), 0.25f); }

}  // namespace

void RegisterEffectSounds() {
  using engine::AudioClipLibrary;
  using engine::synth::MakeClip;
  const auto reg = [](const char* name, std::vector<float> (*make)()) {
    AudioClipLibrary::Register(name, [name, make] { return MakeClip(name, make()); });
  };
  reg(vehicle::kShotSound, CannonShot);
  reg(vehicle::kGroundHitSound, GroundHit);
  reg(vehicle::kArmourHitSound, ArmourHit);
  reg(vehicle::kExplosionSound, Explosion);
  reg(vehicle::kCrateSound, CrateBreak);
  reg(vehicle::kRespawnSound, Respawn);
  reg(kClickClip, Click);
}

}  // namespace content
