/*
 * Turns play, pause and stop requests into voices of the current AudioSystem, and keeps the flags
 * and time that answer isPlaying and time. The system's Draw writes the time back and clears the
 * playing flag when a clip runs out. With no system running the flags still change but nothing
 * sounds.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {

void AudioSource::Play() {
  if (!clip) {
    Log::Warning("AudioSource on " + gameObject().name() + " has no clip to play.");
    return;
  }
  if (AudioSystem* sys = CurrentAudioSystem()) {
    // The old voice must end first, since its id is about to be overwritten.
    if (voice_) sys->Stop(voice_);
    voice_ = sys->Start(*this, clip, 1, true);
  }
  playing_ = true;
  paused_ = false;
  time_ = 0;
}

void AudioSource::Stop() {
  if (AudioSystem* sys = CurrentAudioSystem(); sys && voice_) sys->Stop(voice_);
  voice_ = 0;
  playing_ = paused_ = false;
  time_ = 0;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource on " + gameObject().name() + " was asked to play a missing clip.");
    return;
  }
  if (AudioSystem* sys = CurrentAudioSystem()) sys->Start(*this, oneShot, volumeScale, false);
}

void AudioSource::SetTime(float seconds) { time_ = std::clamp(seconds, 0.f, clip ? clip->length() : 0.f); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
