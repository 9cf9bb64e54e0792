// The battle's own sounds, synthesised at start-up and registered in the clip
// library under the names below, so scenes and templates can name them.
// Called once by content::RegisterComponents().
#pragma once

namespace content {

inline constexpr const char* kBattleMusicClip = "Battle_BGM";
inline constexpr const char* kVictoryMusicClip = "Victory_BGM";
inline constexpr const char* kDefeatMusicClip = "Defeat_BGM";
inline constexpr const char* kTankEngineClip = "Tank_Engine";

void RegisterBattleAudio();

}  // namespace content
