// AudioSource: plays a clip (or one-shots) on an object through a mixer group. Battle music,
// engine sounds and the golf sound manager use it; the audio system hands it to the backend.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  float spatialBlend = 0;  // 0 flat, 1 fully positioned
  float minDistance = 5;   // positioned: full volume up to this distance from the listener, then falling
  std::string outputGroup = "Master";

  static void Reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("outputGroup", &AudioSource::outputGroup);
  }

  // From the start (or on from a pause with UnPause). Without a clip: a warning, nothing plays.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // An extra voice of another clip on this source; it does not change isPlaying or time.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

  bool isPlaying() const { return playing_ && !paused_; }
  // Seconds into the clip.
  float time() const { return time_; }
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  int voice_ = 0;  // the backend voice of the main clip, 0 for none
};

// The listener's static volume and pause, as game code sets them.
class AudioListener : public Component {
 public:
  static inline float volume = 1;
  static inline bool pause = false;
};

}  // namespace engine
