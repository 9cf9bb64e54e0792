/*
 * Fills the settings panel from two stores and writes the player's changes back: volumes go
 * through the audio mixer and SetStoredVolume, the two switches through PlayerPrefs.
 */
#include "content/menu/menu_settings.h"

#include "platform/audio/audio_mixer.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/volume_levels.h"

namespace menu {
namespace {

void ShowMixerValue(const engine::Ref<engine::Slider>& slider, const char* parameter) {
  float dB = 0;
  // Set without notifying, so filling in the panel does not count as the player moving the slider.
  if (slider && engine::AudioMixer::Main()->GetFloat(parameter, dB)) slider->SetValueWithoutNotify(dB);
}

}  // namespace

void MenuSettings::Start() {
  ShowMixerValue(masterSlider, "Master_Volume");
  ShowMixerValue(effectsSlider, "SE_Volume");
  ShowMixerValue(musicSlider, "BGM_Volume");
  ShowSwitches();
}

void MenuSettings::SetVolume(const char* parameter, const engine::Ref<engine::Slider>& slider, float value) {
  // The bottom of the slider is silence, not just quiet.
  const bool atMinimum = slider && value <= slider->minValue;
  Veltro::SetStoredVolume(*engine::AudioMixer::Main(), parameter, atMinimum ? engine::AudioMixer::kMinDb : value);
}

void MenuSettings::Toggle(const char* key) {
  auto& prefs = engine::PlayerPrefs();
  // A key never stored reads as 1, so its first toggle writes 0.
  prefs.SetInt(key, prefs.GetInt(key, 1) == 0 ? 1 : 0);
  ShowSwitches();
}

void MenuSettings::ShowSwitches() {
  const auto& prefs = engine::PlayerPrefs();
  if (soundLabel) soundLabel->text = prefs.GetInt(kSoundKey, 1) != 0 ? "Sound: On" : "Sound: Off";
  if (musicLabel) musicLabel->text = prefs.GetInt(kMusicKey, 1) != 0 ? "Music: On" : "Music: Off";
}

}  // namespace menu
