// Registers the battle's player services (achievement unlocking, leaderboard
// reporting) and installs the local game service that knows their names.
// Called by content::RegisterBattleTypes().
#pragma once

namespace Veltro {

inline constexpr const char* kHighScoreLeaderboard = "High Score";
// The golf game's best, reported at each golf game over.
inline constexpr const char* kGolfBestLeaderboard = "Golf Best";

void RegisterBattleServices();

}  // namespace Veltro
