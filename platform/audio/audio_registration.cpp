#include "platform/audio/audio_registration.h"

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/type_builder.h"

namespace engine {

void RegisterAudioComponents() {
  RegisterComponent<AudioSource>("AudioSource");
  RegisterComponent<AudioListener>("AudioListener");
  AudioMixer::Main();  // so scene files can name { "mixer": "Main" }
}

}  // namespace engine
