// The fixed achievement names of the online game service: a reached threshold
// and a counter's preference key give "T SUFFIX". Used by AchievementUnlocker
// and by the registration that tells the local service every name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Veltro {

// The counter of enemy tanks the player destroyed in the single-player battle.
inline constexpr const char* kTankDestroyedKey = "TankDestroyedCount";

// "25 TANK DESTROYED" for (25, "TankDestroyedCount"); empty when the key is not
// one of ours or the threshold is not in that key's list.
std::string AchievementName(int threshold, std::string_view key);

// Every name the tables can give, in table order.
std::vector<std::string> AllAchievementNames();

}  // namespace Veltro
