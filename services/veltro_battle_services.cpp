/*
 * Makes the two reporting components known to the engine by name, then installs a local game
 * service built from both leaderboard names and the full achievement list.
 */
#include "services/veltro_battle_services.h"

#include <memory>

#include "platform/services/local_game_service.h"
#include "services/achievement_names.h"
#include "services/achievement_unlocker.h"
#include "services/score_reporter.h"

namespace Veltro {

void RegisterBattleServices() {
  engine::RegisterComponent<AchievementUnlocker>("AchievementUnlocker");
  engine::RegisterComponent<ScoreReporter>("ScoreReporter");
  engine::SetGameService(std::make_unique<engine::LocalGameService>(std::vector<std::string>{kHighScoreLeaderboard, kGolfBestLeaderboard},
                                                                    AllAchievementNames()));
}

}  // namespace Veltro
