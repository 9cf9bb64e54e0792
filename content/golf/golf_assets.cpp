/*
 * Makes the golf scene's sounds from notes, tones and noise, and registers them by name together
 * with its materials. Clips are stored as functions that synthesise on demand, while the materials
 * are created at once during registration.
 */
#include "content/golf/golf_assets.h"

#include <memory>

#include "platform/audio/synth.h"
#include "platform/physics2d/physics_material2d.h"
#include "platform/render/material.h"

namespace content {

namespace {

using engine::synth::Envelope;
using engine::synth::Note;
using engine::synth::Wave;

// A calm loop in C major, eight bars of quarter notes.
std::vector<float> BackgroundMusic() {
  // Each note is a MIDI number and a length in seconds, with -1 as a rest. The lengths add up to 6
  // seconds.
  const std::vector<Note> tune = {{60, 0.3f}, {64, 0.3f}, {67, 0.3f}, {72, 0.3f}, {69, 0.3f}, {67, 0.3f}, {64, 0.3f},
                                  {62, 0.3f}, {60, 0.3f}, {62, 0.3f}, {64, 0.3f}, {67, 0.6f}, {-1, 0.3f}, {65, 0.3f},
                                  {64, 0.3f}, {62, 0.3f}, {60, 0.9f}};
  return engine::synth::Melody(tune, Wave::Triangle, Envelope{0.01f, 0.05f, 0.6f, 0.08f}, 0.25f);
}

// The club on the ball: a short noise click over a falling knock.
std::vector<float> Hit() {
  // Click and knock get separate envelopes before they are mixed, so the click is gone after 0.05
  // s while the knock lasts 0.12 s. The fixed seed 7 makes the noise the same every time.
  auto click = engine::synth::Noise(0.05f, 0.4f, 7);
  engine::synth::ApplyEnvelope(click, Envelope{0.001f, 0.02f, 0.2f, 0.02f});
  auto knock = engine::synth::Tone(420, 180, 0.12f, Wave::Sine, 0.5f);
  engine::synth::ApplyEnvelope(knock, Envelope{0.002f, 0.04f, 0.4f, 0.06f});
  engine::synth::MixInto(knock, click);
  return knock;
}

// A rising C major arpeggio over 0.65 s, with the top note held longest.
std::vector<float> Win() {
  return engine::synth::Melody({{72, 0.1f}, {76, 0.1f}, {79, 0.1f}, {84, 0.35f}}, Wave::Square,
                               Envelope{0.005f, 0.05f, 0.7f, 0.1f}, 0.25f);
}

// The opposite of Win: the notes fall from 67 to 55 over 1.35 s and end on the longest.
std::vector<float> GameOver() {
  return engine::synth::Melody({{67, 0.25f}, {64, 0.25f}, {60, 0.25f}, {55, 0.6f}}, Wave::Saw,
                               Envelope{0.01f, 0.1f, 0.6f, 0.2f}, 0.2f);
}

// A 0.04 s slide from 1200 down to 900 Hz, short enough to be heard as a tick.
std::vector<float> Button() {
  auto tick = engine::synth::Tone(1200, 900, 0.04f, Wave::Square, 0.2f);
  engine::synth::ApplyEnvelope(tick, Envelope{0.001f, 0.01f, 0.3f, 0.02f});
  return tick;
}

}  // namespace

void RegisterGolfAssets() {
  using engine::synth::MakeClip;
  // Synthesised when first asked for: only the golf scene plays them.
  engine::AudioClipLibrary::Register("background", [] { return MakeClip("background", BackgroundMusic()); });
  engine::AudioClipLibrary::Register("hit", [] { return MakeClip("hit", Hit()); });
  engine::AudioClipLibrary::Register("win", [] { return MakeClip("win", Win()); });
  engine::AudioClipLibrary::Register("gameOver", [] { return MakeClip("gameOver", GameOver()); });
  engine::AudioClipLibrary::Register("button", [] { return MakeClip("button", Button()); });

  engine::MaterialLibrary::Register(std::make_shared<engine::Material>("GolfGround", engine::Color{0.36f, 0.62f, 0.28f, 1}));
  // Kept in a variable because the shader and second colour are set before the material is
  // registered.
  auto sky = std::make_shared<engine::Material>("GolfSky", engine::Color{0.55f, 0.78f, 0.95f, 1});
  sky->shader = "Skybox/Gradient";
  sky->SetColor("_Color2", engine::Color{0.95f, 0.9f, 0.8f, 1});
  engine::MaterialLibrary::Register(sky);
  engine::PhysicsMaterial2DLibrary::Register(std::make_shared<engine::PhysicsMaterial2D>("GolfBall", 0.03f, 0.2f));
}

}  // namespace content
