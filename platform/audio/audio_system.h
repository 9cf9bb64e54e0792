// AudioSystem: keeps the voices of every AudioSource, advances them once a frame (step 9) and
// passes their effective volume to the backend. Every start is logged for tests and headless runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine_system.h"
#include "platform/core/ref.h"

namespace engine {

class AudioSource;

struct PlayedSound {
  std::string clip;
  float volume;  // effective: source volume × one-shot scale × group gain × listener volume, 0 when muted
  float pitch;
  std::string source;  // object path
  double time;         // game time of the start
};

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>());

  const std::vector<PlayedSound>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  AudioBackend& backend() { return *backend_; }
  // Voices sounding now (main clips and one-shots).
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  void Draw() override;  // the output step: advance and update voices
  void OnObjectDestroyed(GameObject& object) override;

  // Used by AudioSource.
  int Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool mainVoice);
  void Stop(int voice);
  static float EffectiveVolume(const AudioSource& source, float volumeScale);

 private:
  struct Voice {
    int id;
    Ref<AudioSource> source;
    std::shared_ptr<AudioClip> clip;
    float volumeScale;
    bool main;
    float time;
  };
  VoiceState StateOf(const Voice& v) const;

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::vector<PlayedSound> log_;
  int nextVoice_ = 0;
};

// The AudioSystem of the running engine, or null.
AudioSystem* CurrentAudioSystem();

}  // namespace engine
