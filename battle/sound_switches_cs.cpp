#include "battle/sound_switches_cs.h"

#include "platform/audio/audio_mixer.h"
#include "platform/prefs/player_prefs.h"
#include "services/sound_manager.h"

namespace battle {

void Sound_Switches_CS::Awake() {
  const auto& prefs = engine::PlayerPrefs();
  engine::AudioMixer& mixer = *engine::AudioMixer::Main();
  mixer.SetMuted("SE", prefs.GetInt(Veltro::SoundManager::kSoundKey, 1) == 0);
  mixer.SetMuted("BGM", prefs.GetInt(Veltro::SoundManager::kMusicKey, 1) == 0);
}

void Sound_Switches_CS::OnDestroy() {
  engine::AudioMixer& mixer = *engine::AudioMixer::Main();
  mixer.SetMuted("SE", false);
  mixer.SetMuted("BGM", false);
}

}  // namespace battle
