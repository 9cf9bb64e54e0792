/*
 * Keeps one list of voices, fed by sources through Start and by positions through PlayClipAtPoint,
 * both ending in Begin, which logs the sound and hands it to the backend. Draw then moves each
 * voice's own clock forward, drops those that have run out and sends the rest their fresh state.
 * Main voices also write their time back into their AudioSource, so the two stay in step.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace engine {

AudioSystem* CurrentAudioSystem() {
  Engine* e = Engine::TryGet();
  return e ? e->GetSystem<AudioSystem>() : nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

float AudioSystem::EffectiveVolume(const AudioSource& s, float volumeScale) {
  if (s.mute) return 0;
  const float v = std::max(0.f, s.volume) * std::max(0.f, volumeScale) * AudioMixer::Main()->GroupGain(s.outputGroup) *
                  std::max(0.f, AudioListener::volume);
  // The cap comes after the product, so a loud factor can make up for a quiet one: 0.5 × 3 gives
  // 1.5, played as 1.
  return std::min(v, 1.f);
}

AudioSystem::VoiceClock AudioSystem::ClockOf(const Voice& v, const AudioSource* s) const {
  if (v.atPoint) return {1, false, AudioListener::pause};
  // Looping and the source's own pause touch only its main clip; one-shots follow just the pitch
  // and the listener's pause.
  return {s->pitch, v.main && s->loop, AudioListener::pause || (v.main && s->paused_)};
}

VoiceState AudioSystem::StateOf(const Voice& v, const AudioSource* s) const {
  VoiceState st;
  const VoiceClock clock = ClockOf(v, s);
  st.pitch = clock.pitch;
  st.loop = clock.loop;
  st.paused = clock.paused;
  if (v.atPoint) {
    st.position = v.atPoint->position;
    st.volume = std::min(1.f, std::max(0.f, v.volumeScale) * AudioMixer::Main()->GroupGain(v.atPoint->group) *
                                  std::max(0.f, AudioListener::volume));
    st.spatialBlend = 1;
    st.minDistance = v.atPoint->minDistance;
    return st;
  }
  st.position = s->transform().position();
  st.volume = EffectiveVolume(*s, v.volumeScale);
  st.spatialBlend = s->spatialBlend;
  st.minDistance = s->minDistance;
  return st;
}

int AudioSystem::Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool mainVoice) {
  return Begin({++nextVoice_, &source, clip, volumeScale, mainVoice, 0, std::nullopt}, source.gameObject().path());
}

int AudioSystem::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position, std::string group,
                                 float volume, float minDistance) {
  if (!clip) return 0;
  // Copied before the move below, because the log still needs the group's name.
  std::string name = group;
  return Begin({++nextVoice_, nullptr, clip, volume, false, 0, AtPoint{position, std::move(group), minDistance}}, name);
}

int AudioSystem::Begin(Voice v, const std::string& sourceName) {
  const VoiceState st = StateOf(v, v.source.get());
  log_.push_back({v.clip->name, st.volume, st.pitch, sourceName, Time::timeAsDouble(), backend_->Clock()});
  backend_->Play(v.id, v.clip, 0, st);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

int AudioSystem::PlayingCount(const AudioClip& clip) const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip.get() == &clip; }));
}

void AudioSystem::Stop(int voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  // An id whose voice has already ended is ignored.
  if (it == voices_.end()) return;
  backend_->Stop(voice);
  voices_.erase(it);
}

void AudioSystem::Draw() {
  // Sound runs on real time: a paused game (time scale 0) keeps its music.
  const float dt = Time::unscaledDeltaTime();
  const bool heard = backend_->plays();
  for (std::size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    AudioSource* s = v.source.get();
    // ClockOf and StateOf read the source unchecked, so a voice that lost it must go before they
    // run. After an erase the next voice slides into slot i, hence no increment.
    if (!s && !v.atPoint) {
      backend_->Stop(v.id);
      voices_.erase(voices_.begin() + std::ptrdiff_t(i));
      continue;
    }
    const VoiceClock clock = ClockOf(v, s);
    if (!clock.paused) v.time += dt * std::max(0.f, clock.pitch);
    const float length = v.clip->length();
    if (v.time >= length) {
      if (clock.loop && length > 0) {
        // Keeps the overshoot so the loop stays in time: at 4.5 s in a 2 s clip, two lengths come
        // off and 0.5 s remains.
        v.time -= length * float(int(v.time / length));
      } else {
        backend_->Stop(v.id);
        // A one-shot ending must leave the source's flags alone, as its main clip may still be
        // playing.
        if (v.main && s) {
          s->playing_ = false;
          s->voice_ = 0;
          s->time_ = 0;
        }
        voices_.erase(voices_.begin() + std::ptrdiff_t(i));
        continue;
      }
    }
    if (v.main && s) s->time_ = v.time;
    if (heard) backend_->Update(v.id, StateOf(v, s));
    ++i;
  }
}

void AudioSystem::OnObjectDestroyed(GameObject& object) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.atPoint) return false;
    const AudioSource* s = v.source.get();
    // Voices whose source is already gone are swept out as well.
    if (s && &s->gameObject() != &object) return false;
    backend_->Stop(v.id);
    return true;
  });
}

}  // namespace engine
