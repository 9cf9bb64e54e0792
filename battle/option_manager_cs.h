// Option_Manager_CS: the volume sliders of the options screen over the mixer's
// exposed dB parameters. Wire each slider's onValueChanged to the message
// "masterVolume", "seVolume" or "bgmVolume". The volumes live in the mixer, which
// the app fills from the stored levels before the first scene (services/volume_levels.h).
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/ref.h"
#include "platform/core/type_builder.h"

namespace engine {
class AudioMixer;
class Slider;
}  // namespace engine

namespace battle {

class Option_Manager_CS : public engine::Component {
 public:
  static constexpr const char* kMasterParameter = "Master_Volume";
  static constexpr const char* kSEParameter = "SE_Volume";
  static constexpr const char* kBGMParameter = "BGM_Volume";
  static constexpr float kSilenceDb = -80;

  std::shared_ptr<engine::AudioMixer> audioMixer;  // the process mixer when not set
  engine::Ref<engine::Slider> masterVolumeSlider;
  engine::Ref<engine::Slider> seVolumeSlider;
  engine::Ref<engine::Slider> bgmVolumeSlider;

  static void Reflect(engine::TypeBuilder<Option_Manager_CS>& t);

  void Awake() override;

  float masterVolume() const { return Read(kMasterParameter); }
  float seVolume() const { return Read(kSEParameter); }
  float bgmVolume() const { return Read(kBGMParameter); }
  void SetMasterVolume(float dB) { Write(kMasterParameter, masterVolumeSlider, dB); }
  void SetSEVolume(float dB) { Write(kSEParameter, seVolumeSlider, dB); }
  void SetBGMVolume(float dB) { Write(kBGMParameter, bgmVolumeSlider, dB); }

 private:
  float Read(std::string_view parameter) const;
  // A slider at its minimum means silence, whatever dB that minimum stands for.
  void Write(std::string_view parameter, const engine::Ref<engine::Slider>& slider, float dB);
};

}  // namespace battle
