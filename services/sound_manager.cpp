/*
 * Plays effects as overlapping one-shots and music on a source of its own, and turns the two
 * stored switches into mute flags on those sources. An effect runs as a coroutine that counts its
 * own plays in flight, while musicState decides whether a pause or resume request takes effect.
 * Switching sound off mutes effects but does not stop them from being started and counted.
 */
#include "services/sound_manager.h"

#include "platform/prefs/player_prefs.h"

namespace Veltro {

// Writes back the switches just read, so the sources get their mute flags. A key never stored
// reads as on and is stored as 1, without an event.
void SoundManager::Start() {
  if (!isInstance()) return;
  SetMusicOn(!IsMusicOff());
  SetSoundOn(!IsSoundOff());
}

void SoundManager::PlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale) {
  StartRoutine(CRPlaySound(sound, isSpecialSound, autoScaleVolume, maxVolumeScale));
}

engine::Routine SoundManager::CRPlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume,
                                          float maxVolumeScale) {
  if (sound.simultaneousPlayCount >= maxSimultaneousSounds) co_return;
  // The count includes this play: with a scale of 1, the third overlapping play sounds at 1/3.
  const int count = ++sound.simultaneousPlayCount;
  const float volume = autoScaleVolume && count >= 1 ? maxVolumeScale / float(count) : maxVolumeScale;
  engine::AudioSource* source = isSpecialSound && specialSfxSource ? specialSfxSource.get() : sfxSource.get();
  if (source && sound.clip) source->PlayOneShot(sound.clip, volume);
  // The place is given back after 70% of the clip, so a 2 s clip counts for 1.4 s.
  co_await engine::WaitForSeconds{(sound.clip ? sound.clip->length() : 0.f) * 0.7};
  --sound.simultaneousPlayCount;
}

void SoundManager::PlayMusic(Sound& music, bool loop) {
  if (!bgmSource) return;
  bgmSource->clip = music.clip;
  bgmSource->loop = loop;
  bgmSource->Play();
  musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
  if (musicState != PlayingState::Playing) return;
  if (bgmSource) bgmSource->Pause();
  musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
  if (musicState != PlayingState::Paused) return;
  if (bgmSource) bgmSource->UnPause();
  musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
  if (bgmSource) bgmSource->Stop();
  musicState = PlayingState::Stopped;
}

bool SoundManager::IsMusicOff() const { return engine::PlayerPrefs().GetInt(kMusicKey, 1) == 0; }
bool SoundManager::IsSoundOff() const { return engine::PlayerPrefs().GetInt(kSoundKey, 1) == 0; }

bool SoundManager::StoreSwitch(const char* key, bool isOn) {
  const int before = engine::PlayerPrefs().GetInt(key, 1);
  engine::PlayerPrefs().SetInt(key, isOn ? 1 : 0);
  return before != (isOn ? 1 : 0);
}

void SoundManager::SetMusicOn(bool isOn) {
  const bool changed = StoreSwitch(kMusicKey, isOn);
  if (bgmSource) bgmSource->mute = !isOn;
  if (changed) MusicStatusChanged.Raise(isOn);
}

void SoundManager::SetSoundOn(bool isOn) {
  const bool changed = StoreSwitch(kSoundKey, isOn);
  if (sfxSource) sfxSource->mute = !isOn;
  if (specialSfxSource) specialSfxSource->mute = !isOn;
  if (changed) SoundStatusChanged.Raise(isOn);
}

void SoundManager::ToggleMusic() {
  // Music paused by switching off continues from the same point when switched on; stopped music
  // stays stopped.
  if (IsMusicOff()) {
    SetMusicOn(true);
    if (musicState == PlayingState::Paused) ResumeMusic();
  } else {
    SetMusicOn(false);
    if (musicState == PlayingState::Playing) PauseMusic();
  }
}

void SoundManager::ToggleSound() { SetSoundOn(IsSoundOff()); }

}  // namespace Veltro
