/*
 * Builds sounds as plain vectors of float samples. Tone and Noise make new ones, the envelope,
 * decay and filter steps rework them in place, and MixInto layers them, until MakeClip wraps the
 * result as a one-channel clip. The vectors carry no sample rate, so the same rate has to be
 * passed to every call for one sound.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/random.h"

namespace engine::synth {
namespace {

// Fractions of a sample are cut off, and a zero or negative length or rate gives 0, so callers get
// an empty sound.
int SampleCount(float seconds, int rate) { return seconds > 0 && rate > 0 ? static_cast<int>(seconds * float(rate)) : 0; }

float Shape(Wave wave, double phase) {  // phase in cycles
  const double f = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return float(std::sin(f * 2 * Mathf::PI));
    case Wave::Square: return f < 0.5 ? 1.f : -1.f;
    // Runs from −1 at phase 0 up to 1 at 0.5 and back, crossing 0 at 0.25 and 0.75.
    case Wave::Triangle: return float(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
    case Wave::Saw: return float(2 * f - 1);
  }
  return 0;
}

}  // namespace

std::vector<float> Tone(float startHz, float endHz, float seconds, Wave wave, float amplitude, int rate) {
  const int n = SampleCount(seconds, rate);
  std::vector<float> out(static_cast<std::size_t>(n));
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    // Dividing by n − 1 puts t = 1 on the last sample; a single sample would divide by 0.
    const float t = n > 1 ? float(i) / float(n - 1) : 0.f;
    out[i] = amplitude * Shape(wave, phase);
    // Integrating the frequency keeps the sweep free of clicks.
    phase += (startHz + (endHz - startHz) * t) / double(rate);
  }
  return out;
}

std::vector<float> Noise(float seconds, float amplitude, std::uint64_t seed, int rate) {
  Random rng(seed);
  std::vector<float> out(static_cast<std::size_t>(SampleCount(seconds, rate)));
  for (float& s : out) s = amplitude * rng.Range(-1.f, 1.f);
  return out;
}

void ApplyEnvelope(std::vector<float>& samples, const Envelope& env, int rate) {
  const float r = float(std::max(rate, 1));
  const float n = float(samples.size());
  const float a = std::max(0.f, env.attack) * r, d = std::max(0.f, env.decay) * r, rel = std::max(0.f, env.release) * r;
  const float releaseStart = std::max(0.f, n - rel);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float x = float(i);
    // A zero attack or decay never divides, since its branch is then never taken. Halfway through
    // the decay to a sustain of 0.7 the level is 0.85.
    float level = x < a ? x / a : x < a + d ? 1 - (1 - env.sustain) * (x - a) / d : env.sustain;
    if (x >= releaseStart && rel > 0) level *= std::max(0.f, (n - x) / rel);
    samples[i] *= level;
  }
}

void ApplyDecay(std::vector<float>& samples, float attack, float halfLife, int rate) {
  const double r = double(std::max(rate, 1));
  const double rise = std::max(0.0, double(attack) * r);
  // Multiplying by this once per sample halves the level after halfLife × rate samples: 0.1 s at
  // 44100 takes 4410. A zero half-life leaves one sample after the rise, then silence.
  const double perSample = halfLife > 0 ? std::exp2(-1.0 / (double(halfLife) * r)) : 0.0;
  // The last few milliseconds fade to zero, so a clip that ends mid-fall ends without a click.
  const std::size_t n = samples.size();
  const double tail = std::min(double(n), 0.005 * r);
  double level = 1;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = double(i);
    double g = x < rise ? x / rise : level;
    if (x >= rise) level *= perSample;
    if (double(n - i) < tail) g *= double(n - i) / tail;
    samples[i] = float(samples[i] * g);
  }
}

void LowPass(std::vector<float>& samples, float cutoffHz, int rate) {
  if (cutoffHz <= 0 || rate <= 0) return;
  const double dt = 1.0 / rate, rc = 1.0 / (2 * Mathf::PI * cutoffHz);
  const double alpha = dt / (rc + dt);
  double y = 0;
  for (float& s : samples) {
    // Each output moves a fraction alpha, between 0 and 1, towards the input, so fast swings are
    // averaged away.
    y += alpha * (double(s) - y);
    s = float(y);
  }
}

void MixInto(std::vector<float>& a, const std::vector<float>& b, float offsetSeconds, int rate) {
  const std::size_t offset = static_cast<std::size_t>(SampleCount(offsetSeconds, rate));
  if (a.size() < offset + b.size()) a.resize(offset + b.size(), 0.f);
  // Clamping happens on each mix, so order matters: 0.8 + 0.8 − 0.8 gives 0.2, not 0.8.
  for (std::size_t i = 0; i < b.size(); ++i) a[offset + i] = std::clamp(a[offset + i] + b[i], -1.f, 1.f);
}

// Twelve semitones double the frequency: 81 gives 880 Hz.
float MidiToHz(int midi) { return 440.f * std::exp2((float(midi) - 69.f) / 12.f); }

std::vector<float> Melody(const std::vector<Note>& notes, Wave wave, const Envelope& env, float amplitude, int rate) {
  std::vector<float> out;
  for (const Note& note : notes) {
    std::vector<float> part;
    if (note.midi < 0) part.assign(static_cast<std::size_t>(SampleCount(note.seconds, rate)), 0.f);
    else {
      const float hz = MidiToHz(note.midi);
      part = Tone(hz, hz, note.seconds, wave, amplitude, rate);
      ApplyEnvelope(part, env, rate);
    }
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

std::shared_ptr<AudioClip> MakeClip(std::string name, std::vector<float> samples, int rate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), rate, 1);
}

}  // namespace engine::synth
