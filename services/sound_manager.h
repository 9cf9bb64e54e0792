// SoundManager: the process-wide player of the golf game's effects and music,
// with the sound and music switches kept in the stored preferences.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/event.h"
#include "platform/core/type_builder.h"
#include "services/service.h"

namespace Veltro {

// One named sound and how many plays of it are in flight.
struct Sound {
  std::shared_ptr<engine::AudioClip> clip;
  int simultaneousPlayCount = 0;

  bool configured() const { return clip != nullptr; }
  static void Reflect(engine::StructBuilder<Sound>& b) {
    b.field("clip", &Sound::clip).field("simultaneousPlayCount", &Sound::simultaneousPlayCount);
  }
};

enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

class SoundManager : public Service<SoundManager> {
 public:
  static constexpr const char* kMusicKey = "MusicPreference";
  static constexpr const char* kSoundKey = "SoundPreference";

  int maxSimultaneousSounds = 7;
  Sound background, button, coin, gameOver, tick, rewarded, unlock, hit, win;
  engine::Ref<engine::AudioSource> bgmSource, sfxSource, specialSfxSource;
  PlayingState musicState = PlayingState::Stopped;

  // Raised only when the stored switch changes.
  static inline engine::Event<bool> MusicStatusChanged;
  static inline engine::Event<bool> SoundStatusChanged;

  static void Reflect(engine::TypeBuilder<SoundManager>& t) {
    t.field("maxSimultaneousSounds", &SoundManager::maxSimultaneousSounds)
        .field("background", &SoundManager::background)
        .field("button", &SoundManager::button)
        .field("coin", &SoundManager::coin)
        .field("gameOver", &SoundManager::gameOver)
        .field("tick", &SoundManager::tick)
        .field("rewarded", &SoundManager::rewarded)
        .field("unlock", &SoundManager::unlock)
        .field("hit", &SoundManager::hit)
        .field("win", &SoundManager::win)
        .field("bgmSource", &SoundManager::bgmSource)
        .field("sfxSource", &SoundManager::sfxSource)
        .field("specialSfxSource", &SoundManager::specialSfxSource)
        .field("musicState", &SoundManager::musicState);
  }

  void Awake() override { ClaimInstance(); }
  void Start() override;

  // Starts CRPlaySound on the sound manager. The sound must be one of this manager's.
  void PlaySound(Sound& sound, bool isSpecialSound = false, bool autoScaleVolume = true, float maxVolumeScale = 1);
  engine::Routine CRPlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale);

  void PlayMusic(Sound& music, bool loop = true);
  void PauseMusic();
  void ResumeMusic();
  void StopMusic();

  bool IsMusicOff() const;
  bool IsSoundOff() const;
  void SetMusicOn(bool isOn);
  void SetSoundOn(bool isOn);
  void ToggleMusic();
  void ToggleSound();

 private:
  // Stores the switch and says whether it changed.
  static bool StoreSwitch(const char* key, bool isOn);
};

}  // namespace Veltro
