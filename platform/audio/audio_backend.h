// AudioBackend: what plays the sound. The window build plugs OpenAL in; headless runs use the
// NullAudioBackend, which plays nothing. Voices are numbered from 1.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/math/vector3.h"

namespace engine {

struct VoiceState {
  Vector3 position;
  float volume = 1;  // effective gain, everything multiplied in
  float pitch = 1;
  bool loop = false;
  bool paused = false;
  float spatialBlend = 0;
  float minDistance = 5;  // positioned voices: full volume up to here, then falling with the distance
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(int voice, const std::shared_ptr<AudioClip>& clip, float startTime, const VoiceState& state) = 0;
  virtual void Update(int voice, const VoiceState& state) = 0;
  virtual void Stop(int voice) = 0;
  // Seconds of sound the device has played out (its own clock), or −1 when it cannot tell.
  virtual double Clock() const { return -1; }
  // False for one that plays nothing: voices then only keep time, and their
  // volume and place are not worked out every frame for it.
  virtual bool plays() const { return true; }
};

class NullAudioBackend : public AudioBackend {
 public:
  void Play(int, const std::shared_ptr<AudioClip>&, float, const VoiceState&) override {}
  void Update(int, const VoiceState&) override {}
  void Stop(int) override {}
  bool plays() const override { return false; }
};

}  // namespace engine
