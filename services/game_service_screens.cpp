/*
 * A button press goes through the service and back: the Show methods sign in if needed and ask the
 * service for its view, and the handlers added in OnEnable open the panel when LocalGameService
 * raises the request. A request made elsewhere therefore opens the same panel. Hiding skips the
 * service and acts on the panel directly.
 */
#include "services/game_service_screens.h"

#include "platform/core/game_object.h"
#include "platform/services/local_game_service.h"
#include "platform/ui/popup_stack.h"

namespace Veltro {
namespace {
void Open(const engine::Ref<engine::GameObject>& panel) {
  if (!panel) return;
  // Reopening brings it to the top of the popups and reads the service again.
  panel->SetActive(false);
  // The off-then-on pair gives a panel that is already open a fresh OnEnable, which is where
  // AchievementsScreen refreshes its rows.
  panel->SetActive(true);
}
void Hide(const engine::Ref<engine::GameObject>& panel) {
  if (panel) panel->SetActive(false);
}
}  // namespace

void GameServiceScreens::OnEnable() {
  const engine::Ref<GameServiceScreens> self = this;
  leaderboardToken_ = engine::LocalGameService::LeaderboardUIRequested.Add([self] {
    if (self) Open(self->leaderboardUI);
  });
  achievementsToken_ = engine::LocalGameService::AchievementsUIRequested.Add([self] {
    if (self) Open(self->achievementsUI);
  });
}

void GameServiceScreens::OnDisable() {
  engine::LocalGameService::LeaderboardUIRequested.Remove(leaderboardToken_);
  engine::LocalGameService::AchievementsUIRequested.Remove(achievementsToken_);
}

void GameServiceScreens::ShowLeaderboardUI() {
  engine::GameService& service = engine::CurrentGameService();
  if (!service.isSignedIn()) service.SignIn();
  service.ShowLeaderboardUI();
}

void GameServiceScreens::ShowAchievementsUI() {
  engine::GameService& service = engine::CurrentGameService();
  if (!service.isSignedIn()) service.SignIn();
  service.ShowAchievementsUI();
}

void GameServiceScreens::Update() {
  // Loops over pointers to the two members, so no Ref is copied; one that is unset or whose panel
  // is gone is skipped before it is dereferenced.
  for (const engine::Ref<engine::GameObject>* panel : {&leaderboardUI, &achievementsUI})
    if (*panel && engine::Popups().AcceptPressed(**panel)) Hide(*panel);
}

void GameServiceScreens::HideLeaderboardUI() { Hide(leaderboardUI); }
void GameServiceScreens::HideAchievementsUI() { Hide(achievementsUI); }

}  // namespace Veltro
