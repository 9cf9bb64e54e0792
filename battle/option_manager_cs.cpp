/*
 * Connects three volume sliders to the mixer's dB parameters. Awake copies the mixer's levels into
 * the sliders; afterwards slider messages travel through the setters to Write. No level is kept in
 * this class, so Read asks the mixer each time.
 */
#include "battle/option_manager_cs.h"

#include "platform/audio/audio_mixer.h"
#include "platform/ui/slider.h"
#include "services/volume_levels.h"

namespace battle {

// The message names match the getters, but they are bound to the setters.
void Option_Manager_CS::Reflect(engine::TypeBuilder<Option_Manager_CS>& t) {
  t.field("audioMixer", &Option_Manager_CS::audioMixer)
      .field("masterVolumeSlider", &Option_Manager_CS::masterVolumeSlider)
      .field("seVolumeSlider", &Option_Manager_CS::seVolumeSlider)
      .field("bgmVolumeSlider", &Option_Manager_CS::bgmVolumeSlider)
      .message("masterVolume", &Option_Manager_CS::SetMasterVolume)
      .message("seVolume", &Option_Manager_CS::SetSEVolume)
      .message("bgmVolume", &Option_Manager_CS::SetBGMVolume);
}

void Option_Manager_CS::Awake() {
  if (!audioMixer) audioMixer = engine::AudioMixer::Main();
  // Setting the value without notifying keeps this initial fill from coming back as a volume
  // change.
  if (masterVolumeSlider) masterVolumeSlider->SetValueWithoutNotify(masterVolume());
  if (seVolumeSlider) seVolumeSlider->SetValueWithoutNotify(seVolume());
  if (bgmVolumeSlider) bgmVolumeSlider->SetValueWithoutNotify(bgmVolume());
}

float Option_Manager_CS::Read(std::string_view parameter) const {
  // Without a mixer the result is 0 dB.
  float dB = 0;
  if (audioMixer) audioMixer->GetFloat(parameter, dB);
  return dB;
}

void Option_Manager_CS::Write(std::string_view parameter, const engine::Ref<engine::Slider>& slider, float dB) {
  if (!audioMixer) return;
  // With a slider minimum of -40, a value of -40 is stored as -80, while -39 is stored unchanged.
  // Without a slider the value passes as it is.
  Veltro::SetStoredVolume(*audioMixer, parameter, slider && dB == slider->minValue ? kSilenceDb : dB);
}

}  // namespace battle
