// Small sound makers the game builds its clips with at start-up: tones with a frequency sweep,
// noise bursts, an ADSR envelope, struck decays, a low-pass, mixing and simple melodies. Everything is deterministic.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine::synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw };

struct Envelope {
  float attack = 0.01f;   // seconds up to full level
  float decay = 0.05f;    // seconds down to the sustain level
  float sustain = 0.7f;   // level 0 … 1
  float release = 0.1f;   // seconds to silence at the end
};

// A tone sweeping linearly in frequency from startHz to endHz.
std::vector<float> Tone(float startHz, float endHz, float seconds, Wave wave = Wave::Sine, float amplitude = 0.5f,
                        int rate = kSampleRate);
// White noise, the same for the same seed.
std::vector<float> Noise(float seconds, float amplitude = 0.5f, std::uint64_t seed = 1, int rate = kSampleRate);
// Shapes the samples in place; the release ends exactly at the last sample.
void ApplyEnvelope(std::vector<float>& samples, const Envelope& env, int rate = kSampleRate);
// A struck sound's shape, in place: a linear rise over `attack` seconds, then a fall that
// halves every `halfLife` seconds and reaches silence at the last sample.
void ApplyDecay(std::vector<float>& samples, float attack, float halfLife, int rate = kSampleRate);
// A one-pole low-pass in place: noise through it turns from hiss into rumble.
void LowPass(std::vector<float>& samples, float cutoffHz, int rate = kSampleRate);
// Sums b into a starting at offsetSeconds (a grows as needed), clamped to −1 … 1.
void MixInto(std::vector<float>& a, const std::vector<float>& b, float offsetSeconds = 0, int rate = kSampleRate);

struct Note {
  int midi;         // 69 = A4 (440 Hz); below 0 is a rest
  float seconds;
};
float MidiToHz(int midi);
// The notes one after another, each with the envelope.
std::vector<float> Melody(const std::vector<Note>& notes, Wave wave = Wave::Square, const Envelope& env = {},
                          float amplitude = 0.3f, int rate = kSampleRate);

std::shared_ptr<AudioClip> MakeClip(std::string name, std::vector<float> samples, int rate = kSampleRate);

}  // namespace engine::synth
