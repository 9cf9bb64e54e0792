// ScoreReporter: keeps the stored "score" in step with one leaderboard of the
// online game service — loaded after sign-in, reported when a battle ends.
// One per process; survives scene loads.
#pragma once

#include <optional>
#include <string>

#include "platform/core/event.h"
#include "platform/core/type_builder.h"
#include "platform/services/game_service.h"
#include "services/game_state.h"
#include "services/service.h"

namespace Veltro {

class ScoreReporter : public Service<ScoreReporter> {
 public:
  static constexpr const char* kScoreKey = "score";
  static constexpr const char* kLevelKey = "level";

  bool disable = false;
  std::string leaderboardName = "High Score";  // as configured for the game service

  static void Reflect(engine::TypeBuilder<ScoreReporter>& t) {
    t.field("disable", &ScoreReporter::disable).field("leaderboardName", &ScoreReporter::leaderboardName);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnGameStateChanged(GameState newState, GameState oldState);
  void OnUserAuthenticated();
  void OnLeaderboardScoreLoaded(const std::string& leaderboard, const std::optional<engine::LeaderboardScore>& score);
  void ReportScore(long long score, const std::string& leaderboard);

 private:
  static void InitialiseKeys();

  engine::EventToken stateToken_;
  engine::EventToken signInToken_;
};

}  // namespace Veltro
