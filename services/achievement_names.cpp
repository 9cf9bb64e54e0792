/*
 * Builds achievement names such as "25 LEVEL" from a table that gives each counter key a suffix
 * and a ladder of thresholds. AchievementName looks up one pair and AllAchievementNames walks the
 * same table, so the two agree. Ladders and table are built on first use and then kept.
 */
#include "services/achievement_names.h"

#include <algorithm>
#include <array>

namespace Veltro {

namespace {

struct NameTable {
  std::string_view key;
  std::string_view suffix;
  // A reference, not a copy: the list must outlive the table, which the function-local statics
  // below ensure.
  const std::vector<int>& thresholds;
};

const std::vector<int>& ScoreThresholds() {
  static const std::vector<int> list = [] {
    // Runs 50000, then 100000, 150000, 175000 for k = 1, up to 2975000 for k = 29, then the four
    // top steps: 92 in all.
    std::vector<int> t{50000};
    for (int k = 1; k <= 29; ++k) {
      t.push_back(k * 100000);
      t.push_back(k * 100000 + 50000);
      t.push_back(k * 100000 + 75000);
    }
    for (int top : {3000000, 5000000, 7000000, 10000000}) t.push_back(top);
    return t;
  }();
  return list;
}

const std::vector<int>& LevelThresholds() {
  static const std::vector<int> list{25, 50, 75, 100, 150, 200, 250, 300, 350, 400, 500, 1000, 1500, 2000, 2500, 3000};
  return list;
}

// Every destroyed-something counter climbs the same ladder.
const std::vector<int>& DestroyedThresholds() {
  static const std::vector<int> list{5, 10, 15, 25, 50, 75, 100, 150, 250, 500, 750, 1000, 2500, 5000, 7500, 10000};
  return list;
}

const std::array<NameTable, 7>& Tables() {
  static const std::array<NameTable, 7> tables{{
      {"score", "SCORE", ScoreThresholds()},
      {"level", "LEVEL", LevelThresholds()},
      {"TankDestroyedCount", "TANK DESTROYED", DestroyedThresholds()},
      {"VehicleDestroyedCount", "VEHICLE DESTROYED", DestroyedThresholds()},
      {"TransportDestroyedCount", "TRANSPORT DESTROYED", DestroyedThresholds()},
      {"MissileLauncherDestroyedCount", "MISSILELAUNCHER DESTROYED", DestroyedThresholds()},
      {"MilitarySpecialForceDestroyedCount", "MILITARYFORCE DESTROYED", DestroyedThresholds()},
  }};
  return tables;
}

std::string Compose(int threshold, std::string_view suffix) {
  return std::to_string(threshold) + " " + std::string(suffix);
}

}  // namespace

// The threshold must be a step of the key's ladder: "level" with 25 gives "25 LEVEL", with 30 an
// empty string, as does an unknown key.
std::string AchievementName(int threshold, std::string_view key) {
  for (const NameTable& table : Tables()) {
    if (table.key != key) continue;
    const auto& t = table.thresholds;
    if (std::find(t.begin(), t.end(), threshold) == t.end()) return {};
    return Compose(threshold, table.suffix);
  }
  return {};
}

// Ordered by table, then by ladder, starting with "50000 SCORE".
std::vector<std::string> AllAchievementNames() {
  std::vector<std::string> names;
  for (const NameTable& table : Tables())
    for (int threshold : table.thresholds) names.push_back(Compose(threshold, table.suffix));
  return names;
}

}  // namespace Veltro
