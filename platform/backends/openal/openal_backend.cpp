/*
 * Plays numbered voices on the default sound device. Open makes the device and a current context;
 * Play then ties a clip's buffer to a source and records it in voices_, Update pushes new state
 * into that source, and Stop or ReleaseFinished hands it back to freeSources_. A source sits in
 * one of those two containers and is recycled until the destructor deletes it. Play and Update
 * refresh the listener first, so voices are placed against this frame's listener.
 */
#include "platform/backends/openal/openal_backend.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace engine::openal {
namespace {

// More voices than this at once are dropped rather than failing inside the driver.
constexpr std::size_t kMaxSources = 128;

// NaN and infinite samples become silence, and the rest are clamped before scaling because a
// larger value would not fit 16 bits: 0.5 gives 16384, and 2.0 gives 32767.
std::vector<ALshort> ToPcm16(const std::vector<float>& samples) {
  std::vector<ALshort> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
    return ALshort(std::lround(std::clamp(std::isfinite(s) ? s : 0.f, -1.f, 1.f) * 32767.f));
  });
  return pcm;
}

// The sound libraries report every driver they try on stderr; the caller prints one line instead.
ALCdevice* OpenQuietly() {
  // A level already chosen in the environment is kept.
  if (!std::getenv("ALSOFT_LOGLEVEL")) setenv("ALSOFT_LOGLEVEL", "0", 0);
  // Text still buffered has to go out now, or it would end up in /dev/null.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int devNull = open("/dev/null", O_WRONLY);
  // If either descriptor could not be had, the device is still opened, just with its messages
  // showing.
  if (saved >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (devNull >= 0) close(devNull);
  return device;
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open() {
  ALCdevice* device = OpenQuietly();
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // From here the destructor does the cleaning up; the failure paths above have to undo their
  // steps by hand. The constructor is private, hence no make_unique.
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
  backend->device_ = device;
  backend->context_ = context;
  // Beyond the reference distance the gain falls as reference / distance: with a minDistance of 2,
  // a voice 8 away plays at a quarter of its volume.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  if (alcIsExtensionPresent(device, "ALC_SOFT_device_clock"))
    backend->getInteger64_ =
        reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
  return backend;
}

// The order matters: OpenAL refuses to delete a buffer that a source still uses, both need the
// context, and a context must not be current when it is destroyed.
OpenAlBackend::~OpenAlBackend() {
  for (auto& [voice, source] : voices_) {
    alSourceStop(source);
    freeSources_.push_back(source);
  }
  for (ALuint s : freeSources_) alDeleteSources(1, &s);
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

ALuint OpenAlBackend::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    // Neither pointer ordering before the other means both share one control block, so this is the
    // same clip and its upload can be reused.
    if (!it->second.clip.owner_before(clip) && !clip.owner_before(it->second.clip)) return it->second.id;
    alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  // Zero tells Play that there is nothing to play.
  if (clip->frequency <= 0 || (clip->channels != 1 && clip->channels != 2) || clip->samples.empty()) return 0;
  const std::vector<ALshort> pcm = ToPcm16(clip->samples);
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
               ALsizei(pcm.size() * sizeof(ALshort)), clip->frequency);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    return 0;
  }
  buffers_[clip.get()] = {id, clip};
  return id;
}

void OpenAlBackend::PlaceListener() {
  // Once per frame: the listener follows the scene's AudioListener, if there is one.
  if (listenerFrame_ == Time::frameCount()) return;
  // Stored before the search, so a scene without a listener is searched once a frame and not once
  // per voice.
  listenerFrame_ = Time::frameCount();
  alListenerf(AL_GAIN, 1);  // the system already multiplies the listener volume into each voice
  if (!Engine::TryGet()) return;
  if (auto* listener = FindObjectOfType<AudioListener>()) {
    const Transform& t = listener->transform();
    const Vector3 p = t.position(), f = t.forward(), u = t.up();
    // OpenAL is right-handed: mirror z so left and right come out of the right speakers.
    const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    alListenerfv(AL_ORIENTATION, orientation);
  }
}

// OpenAL rejects a negative gain or a pitch of zero, hence the clamps. The blend acts as a switch:
// 0.5 still plays flat, 0.6 plays from its position.
void OpenAlBackend::Apply(ALuint source, const VoiceState& s) {
  alSourcef(source, AL_GAIN, std::max(0.f, s.volume));
  alSourcef(source, AL_PITCH, std::clamp(s.pitch, 0.01f, 4.f));
  alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  if (s.spatialBlend > 0.5f) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(source, AL_POSITION, s.position.x, s.position.y, -s.position.z);
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(0.01f, s.minDistance));
  } else {
    // Position zero relative to the listener means the voice follows it and gets no direction or
    // distance.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
  }
  // Asking for the state first keeps a voice that has run out from being started again by a later
  // Update.
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (s.paused && state == AL_PLAYING) alSourcePause(source);
  if (!s.paused && state == AL_PAUSED) alSourcePlay(source);
}

// Play calls this only when no source is free and the limit is reached; until then a finished
// voice keeps its source.
void OpenAlBackend::ReleaseFinished() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
      alSourcei(it->second, AL_BUFFER, 0);
      freeSources_.push_back(it->second);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void OpenAlBackend::Play(int voice, const std::shared_ptr<AudioClip>& clip, float startTime, const VoiceState& state) {
  if (!clip) return;
  PlaceListener();
  // Starting a voice that already plays returns its old source to the pool, where it can be taken
  // again just below.
  Stop(voice);
  if (freeSources_.empty() && voices_.size() >= kMaxSources) ReleaseFinished();
  ALuint source = 0;
  if (!freeSources_.empty()) {
    source = freeSources_.back();
    freeSources_.pop_back();
  } else if (voices_.size() < kMaxSources) {
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return;
  } else {
    return;
  }
  const ALuint buffer = BufferFor(clip);
  if (!buffer) {
    // The source goes back to the pool, or it would be lost until shutdown.
    freeSources_.push_back(source);
    return;
  }
  alSourcei(source, AL_BUFFER, ALint(buffer));
  // OpenAL pauses only a source that is playing, so the paused wish is set aside here and carried
  // out after alSourcePlay.
  VoiceState unpaused = state;
  unpaused.paused = false;
  Apply(source, unpaused);
  alSourcef(source, AL_SEC_OFFSET, std::clamp(startTime, 0.f, clip->length()));
  alSourcePlay(source);
  if (state.paused) alSourcePause(source);
  voices_[voice] = source;
}

void OpenAlBackend::Update(int voice, const VoiceState& state) {
  PlaceListener();
  // A voice that was dropped or already released has no entry and is ignored.
  if (auto it = voices_.find(voice); it != voices_.end()) Apply(it->second, state);
}

// Seconds on the device's own clock, or -1 when the driver offers none: 1500000000 nanoseconds
// give 1.5.
double OpenAlBackend::Clock() const {
  if (!getInteger64_) return -1;
  ALCint64SOFT nanoseconds = 0;
  getInteger64_(device_, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
  return double(nanoseconds) * 1e-9;
}

void OpenAlBackend::Stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  alSourceStop(it->second);
  // Letting go of the buffer allows it to be deleted while the source waits in the pool.
  alSourcei(it->second, AL_BUFFER, 0);
  freeSources_.push_back(it->second);
  voices_.erase(it);
}

}  // namespace engine::openal
