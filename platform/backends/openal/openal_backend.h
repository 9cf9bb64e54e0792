// Plays the audio system's voices through OpenAL Soft: one AL source per voice, one AL
// buffer per clip (uploaded once), positioned voices heard from the scene's AudioListener.
// Used by the windowed run; headless runs keep the null backend.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace engine::openal {

class OpenAlBackend : public AudioBackend {
 public:
  // Null when there is no sound device (the caller then plays silent).
  static std::unique_ptr<OpenAlBackend> Open();
  ~OpenAlBackend() override;

  void Play(int voice, const std::shared_ptr<AudioClip>& clip, float startTime, const VoiceState& state) override;
  void Update(int voice, const VoiceState& state) override;
  void Stop(int voice) override;
  double Clock() const override;

 private:
  OpenAlBackend() = default;
  struct Buffer {
    ALuint id = 0;
    std::weak_ptr<AudioClip> clip;  // tells a new clip at a freed clip's address apart
  };
  ALuint BufferFor(const std::shared_ptr<AudioClip>& clip);
  void Apply(ALuint source, const VoiceState& state);
  void PlaceListener();
  void ReleaseFinished();

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::unordered_map<int, ALuint> voices_;
  std::vector<ALuint> freeSources_;
  long long listenerFrame_ = -1;
  LPALCGETINTEGER64VSOFT getInteger64_ = nullptr;  // the device-clock extension, when the driver has it
};

}  // namespace engine::openal
