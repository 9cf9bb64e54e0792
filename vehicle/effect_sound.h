// The battle's effect sounds: a clip heard from where the effect happens, on the mixer's
// effects group. The muzzle, the shells, the wreck, the crates and the spawners call it from
// the routines their networked twins share, so every machine that shows an effect hears it.
#pragma once

#include <string_view>

#include "platform/math/vector3.h"

namespace vehicle {

// The clip names; content/audio synthesises and registers them.
inline constexpr const char* kShotSound = "Cannon_Shot";
inline constexpr const char* kGroundHitSound = "Shell_Hit_Ground";
inline constexpr const char* kArmourHitSound = "Shell_Hit_Armour";
inline constexpr const char* kExplosionSound = "Tank_Explosion";
inline constexpr const char* kCrateSound = "Crate_Break";
inline constexpr const char* kRespawnSound = "Tank_Respawn";

// Like the sound manager's per-sound limit: a clip already sounding this many times is not
// started again, so a volley of shells does not pile up into noise.
inline constexpr int kMaxSimultaneousPlays = 7;

// Battles are fought at tens of metres: an effect sounds at full volume up to this distance
// from the listener and falls off beyond it.
inline constexpr float kEffectFullVolumeDistance = 20;

// Nothing plays without a sound device, an audio system or a registered clip of that name.
void Play_Effect_Sound(std::string_view clipName, const engine::Vector3& position);

// The clips are synthesised the first time they are looked up; a battle's spawners look them
// up while the scene loads, so the first shot or explosion does not stall its frame.
void Prepare_Effect_Sounds();

}  // namespace vehicle
