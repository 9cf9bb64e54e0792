// AudioSystem: keeps the voices of every AudioSource and of one-shots played at a point,
// advances them once a frame (step 9) and passes their effective volume to the backend.
// Every start is logged for tests, headless runs and the sound log of a run.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace engine {

class AudioSource;

struct PlayedSound {
  std::string clip;
  float volume;  // effective: source volume × one-shot scale × group gain × listener volume, 0 when muted
  float pitch;
  std::string source;  // object path; the group for a clip played at a point
  double time;         // game time of the start
  double deviceTime;   // the sound device's clock at the start in seconds, −1 without one
};

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>());

  const std::vector<PlayedSound>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  AudioBackend& backend() { return *backend_; }
  // Voices sounding now (main clips and one-shots).
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  // Voices of this clip sounding now.
  int PlayingCount(const AudioClip& clip) const;

  // A one-shot heard from a point of the world through a mixer group, with no source object:
  // for what vanishes as it sounds (a shell, a crate). Returns the voice (0 for no clip).
  int PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position, std::string group,
                      float volume = 1, float minDistance = 5);

  void Draw() override;  // the output step: advance and update voices
  void OnObjectDestroyed(GameObject& object) override;

  // Used by AudioSource.
  int Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool mainVoice);
  void Stop(int voice);
  static float EffectiveVolume(const AudioSource& source, float volumeScale);

 private:
  struct AtPoint {
    Vector3 position;
    std::string group;
    float minDistance;
  };
  struct Voice {
    int id;
    Ref<AudioSource> source;
    std::shared_ptr<AudioClip> clip;
    float volumeScale;
    bool main;
    float time;
    std::optional<AtPoint> atPoint;  // set for a clip played at a point (then there is no source)
  };
  // What a voice's time runs by: its pitch, whether it loops, whether it is paused.
  struct VoiceClock {
    float pitch = 1;
    bool loop = false;
    bool paused = false;
  };
  // s: the voice's source, read once by the caller (null for a clip played at a point).
  VoiceClock ClockOf(const Voice& v, const AudioSource* s) const;
  VoiceState StateOf(const Voice& v, const AudioSource* s) const;
  int Begin(Voice v, const std::string& sourceName);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::vector<PlayedSound> log_;
  int nextVoice_ = 0;
};

// The AudioSystem of the running engine, or null.
AudioSystem* CurrentAudioSystem();

}  // namespace engine
