// AchievementUnlocker: turns keyed score updates of the score keeper into
// unlock requests to the online game service. One per process; survives loads.
#pragma once

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/type_builder.h"
#include "services/service.h"

namespace Veltro {

struct ScoreAchievement {
  std::string achievementName;  // kept for the designer; unlocking goes by the name tables
  int scoreToUnlock = 0;

  static void Reflect(engine::StructBuilder<ScoreAchievement>& b) {
    b.field("achievementName", &ScoreAchievement::achievementName).field("scoreToUnlock", &ScoreAchievement::scoreToUnlock);
  }
};

class AchievementUnlocker : public Service<AchievementUnlocker> {
 public:
  bool disable = false;
  // Designer order, reversed in place on every enabling (ascending lists then try the highest first).
  std::vector<ScoreAchievement> achievements;

  static void Reflect(engine::TypeBuilder<AchievementUnlocker>& t) {
    t.field("disable", &AchievementUnlocker::disable).field("achievements", &AchievementUnlocker::achievements);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnScoreUpdated(int score, const std::string& key);

 private:
  engine::EventToken scoreToken_;
};

}  // namespace Veltro
