/*
 * Keeps the mixer and the stored preferences in step for a fixed list of parameters, which decides
 * both what is saved and what is restored. Saving goes through the mixer first, so a parameter it
 * refuses is never stored.
 */
#include "services/volume_levels.h"

#include <cmath>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/prefs/player_prefs.h"

namespace Veltro {
namespace {

constexpr const char* kParameters[] = {"Master_Volume", "SE_Volume", "BGM_Volume"};

// The prefix separates these entries from other preferences: "SE_Volume" is kept under
// "VELTRO_VOLUME_SE_Volume".
std::string Key(std::string_view parameter) { return "VELTRO_VOLUME_" + std::string(parameter); }

bool Stored(std::string_view parameter) {
  for (const char* p : kParameters)
    if (parameter == p) return true;
  return false;
}

}  // namespace

void SetStoredVolume(engine::AudioMixer& mixer, std::string_view parameter, float dB) {
  if (!mixer.SetFloat(parameter, dB) || !Stored(parameter)) return;
  float set = dB;
  mixer.GetFloat(parameter, set);  // as clamped by the mixer
  engine::PlayerPrefs().SetFloat(Key(parameter), set);
}

// Needs the main mixer to exist once a finite stored value is found.
void ApplyStoredVolumes() {
  const auto& prefs = engine::PlayerPrefs();
  for (const char* parameter : kParameters) {
    if (!prefs.HasKey(Key(parameter))) continue;
    const float dB = prefs.GetFloat(Key(parameter), 0);
    // A damaged value plays at the default rather than as noise or silence.
    if (std::isfinite(dB)) engine::AudioMixer::Main()->SetFloat(parameter, dB);
  }
}

}  // namespace Veltro
