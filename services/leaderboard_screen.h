// LeaderboardScreen: the leaderboards panel of the local game service — the player's entry on each
// board it names (the battle's "High Score" and the golf game's best), as the service holds them.
// Opened by GameServiceScreens when the service is asked for its leaderboard view.
#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/ui/text.h"
#include "services/veltro_battle_services.h"

namespace Veltro {

class LeaderboardScreen : public engine::Component {
 public:
  std::vector<std::string> boards{kHighScoreLeaderboard, kGolfBestLeaderboard};  // as the service names them
  engine::Ref<engine::Text> list;  // "High Score: 1200", one board per line

  static void Reflect(engine::TypeBuilder<LeaderboardScreen>& t) {
    t.field("boards", &LeaderboardScreen::boards).field("list", &LeaderboardScreen::list).message("Refresh", &LeaderboardScreen::Refresh);
  }

  void OnEnable() override { Refresh(); }
  // Asks the service for each board again; a board answered later fills its line then.
  void Refresh();

 private:
  void Show();
  std::vector<std::string> lines_;
};

}  // namespace Veltro
