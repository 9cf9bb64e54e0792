/*
 * Plays named clips at a world point through the current audio system, capping how many copies of
 * one clip sound together, and looks the clips up ahead of need.
 */
#include "vehicle/effect_sound.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"

namespace vehicle {

void Play_Effect_Sound(std::string_view clipName, const engine::Vector3& position) {
  engine::AudioSystem* audio = engine::CurrentAudioSystem();
  if (!audio) return;
  const auto clip = engine::AudioClipLibrary::Find(clipName);
  if (!clip || audio->PlayingCount(*clip) >= kMaxSimultaneousPlays) return;
  audio->PlayClipAtPoint(clip, position, "SE", 1, kEffectFullVolumeDistance);
}

void Prepare_Effect_Sounds() {
  if (!engine::CurrentAudioSystem()) return;
  // Only the lookup itself matters here, so its result is dropped.
  for (const char* name : {kShotSound, kGroundHitSound, kArmourHitSound, kExplosionSound, kCrateSound, kRespawnSound})
    engine::AudioClipLibrary::Find(name);
}

}  // namespace vehicle
