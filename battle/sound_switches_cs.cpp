/*
 * Keeps two mixer groups muted or playing according to the stored switches. Awake applies them at
 * once, Update compares store versions and calls Apply when a switch differs, and OnDestroy
 * unmutes both groups.
 */
#include "battle/sound_switches_cs.h"

#include "platform/audio/audio_mixer.h"
#include "platform/prefs/player_prefs.h"
#include "services/sound_manager.h"

namespace battle {

void Sound_Switches_CS::Awake() { Apply(); }

// The stored switches are read again only after a write to the store (or a new store).
void Sound_Switches_CS::Update() {
  const auto& prefs = engine::PlayerPrefs();
  if (prefs.version() == prefsVersion_) return;
  prefsVersion_ = prefs.version();
  // Other writes to the store raise the version too, so the mixer is touched only if a switch
  // really changed. A switch never stored reads as 1, which means on.
  if ((prefs.GetInt(Veltro::SoundManager::kSoundKey, 1) == 0) != soundOff_ ||
      (prefs.GetInt(Veltro::SoundManager::kMusicKey, 1) == 0) != musicOff_)
    Apply();
}

void Sound_Switches_CS::Apply() {
  const auto& prefs = engine::PlayerPrefs();
  prefsVersion_ = prefs.version();
  soundOff_ = prefs.GetInt(Veltro::SoundManager::kSoundKey, 1) == 0;
  musicOff_ = prefs.GetInt(Veltro::SoundManager::kMusicKey, 1) == 0;
  engine::AudioMixer& mixer = *engine::AudioMixer::Main();
  mixer.SetMuted("SE", soundOff_);
  mixer.SetMuted("BGM", musicOff_);
}

void Sound_Switches_CS::OnDestroy() {
  engine::AudioMixer& mixer = *engine::AudioMixer::Main();
  mixer.SetMuted("SE", false);
  mixer.SetMuted("BGM", false);
}

}  // namespace battle
