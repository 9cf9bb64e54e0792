// GameServiceScreens: opens the leaderboard and achievements panels when the local game service is
// asked for its views (the golf screen's and the menu's SCORES and AWARDS buttons). Sits on an
// always-active object of the screen; the panels are PopupPanels, so the back key closes them, and
// Enter does what their Close button does.
#pragma once

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"

namespace Veltro {

class GameServiceScreens : public engine::Component {
 public:
  engine::Ref<engine::GameObject> leaderboardUI, achievementsUI;

  static void Reflect(engine::TypeBuilder<GameServiceScreens>& t) {
    t.field("leaderboardUI", &GameServiceScreens::leaderboardUI)
        .field("achievementsUI", &GameServiceScreens::achievementsUI)
        .message("ShowLeaderboardUI", &GameServiceScreens::ShowLeaderboardUI)
        .message("ShowAchievementsUI", &GameServiceScreens::ShowAchievementsUI)
        .message("HideLeaderboardUI", &GameServiceScreens::HideLeaderboardUI)
        .message("HideAchievementsUI", &GameServiceScreens::HideAchievementsUI);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // As a button would: through the service, which signs in first when it is not yet.
  void ShowLeaderboardUI();
  void ShowAchievementsUI();
  void HideLeaderboardUI();
  void HideAchievementsUI();

 private:
  engine::EventToken leaderboardToken_, achievementsToken_;
};

}  // namespace Veltro
