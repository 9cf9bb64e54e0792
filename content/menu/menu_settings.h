// The settings panel of the menu: master, effects and music volume sliders on the mixer's
// exposed dB parameters (the slider's minimum means silence), and the sound and music
// switches kept in the stored preferences as 1/0.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace menu {

class MenuSettings : public engine::Component {
 public:
  engine::Ref<engine::Slider> masterSlider;
  engine::Ref<engine::Slider> effectsSlider;
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Text> soundLabel;
  engine::Ref<engine::Text> musicLabel;

  static void Reflect(engine::TypeBuilder<MenuSettings>& t) {
    t.field("masterSlider", &MenuSettings::masterSlider)
        .field("effectsSlider", &MenuSettings::effectsSlider)
        .field("musicSlider", &MenuSettings::musicSlider)
        .field("soundLabel", &MenuSettings::soundLabel)
        .field("musicLabel", &MenuSettings::musicLabel)
        .message("SetMasterVolume", &MenuSettings::SetMasterVolume)
        .message("SetEffectsVolume", &MenuSettings::SetEffectsVolume)
        .message("SetMusicVolume", &MenuSettings::SetMusicVolume)
        .message("ToggleSound", &MenuSettings::ToggleSound)
        .message("ToggleMusic", &MenuSettings::ToggleMusic);
  }

  static constexpr const char* kSoundKey = "SoundPreference";
  static constexpr const char* kMusicKey = "MusicPreference";

  void Start() override;
  void SetMasterVolume(float value) { SetVolume("Master_Volume", masterSlider, value); }
  void SetEffectsVolume(float value) { SetVolume("SE_Volume", effectsSlider, value); }
  void SetMusicVolume(float value) { SetVolume("BGM_Volume", musicSlider, value); }
  void ToggleSound() { Toggle(kSoundKey); }
  void ToggleMusic() { Toggle(kMusicKey); }

 private:
  void SetVolume(const char* parameter, const engine::Ref<engine::Slider>& slider, float value);
  void Toggle(const char* key);
  void ShowSwitches();
};

}  // namespace menu
