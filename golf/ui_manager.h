// UIManager: the golf screen. Switches panels with the play state, keeps the
// score, best score and stroke texts current, and holds the handlers the
// screen's buttons send their messages to.
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/type_builder.h"
#include "platform/math/vector2.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"
#include "services/game_state.h"
#include "services/share_panel.h"

namespace golf {

class PlayerController;

class UIManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> header, title;
  engine::Ref<engine::Text> score, bestScore, strokeRemainingText;
  engine::Ref<engine::GameObject> strokeBox, windBox, newBestScore;
  engine::Ref<engine::GameObject> playBtn, restartBtn, menuButtons;
  engine::Ref<engine::GameObject> rewardUI, settingsUI;
  engine::Ref<engine::GameObject> soundOnBtn, soundOffBtn, musicOnBtn, musicOffBtn;
  engine::Ref<engine::GameObject> leaderboardBtn;
  engine::Ref<engine::GameObject> shareUI;
  engine::Ref<Veltro::SharePanel> shareUIController;
  // Game-over extras: the way to the shop, and the offer of a rewarded advertisement (shown only when one is ready).
  engine::Ref<engine::GameObject> shopBtn, rewardedAdBtn;
  // END only while a game is on; the game-over panel with its final numbers; the coin balance.
  engine::Ref<engine::GameObject> endBtn, menuBtn, gameOverUI;
  engine::Ref<engine::Text> finalScoreText, coinText;

  static void Reflect(engine::TypeBuilder<UIManager>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Button handlers.
  void StartGame();
  void EndGame();
  void RestartGame();
  void ShowSettingsUI();
  void HideSettingsUI();
  void ToggleSound();
  void ToggleMusic();
  void GrabDailyReward();
  void HideRewardUI();
  void ShowLeaderboardUI();
  void ShowAchievementsUI();
  void HideShareUI();
  void RateApp();
  void OpenTwitterPage();
  void OpenFacebookPage();
  void ButtonClickSound();
  void WatchRewardedAd();

  void GameManager_GameStateChanged(Veltro::GameState newState, Veltro::GameState oldState);
  void OnScoreUpdated(int newScore);
  void ShowRewardUI(int reward);
  void ShowRewardUI(int reward, const std::string& caption);
  void OnCompleteRewardedAdToEarnCoins();
  void ShowShareUI();
  void ShowGameUI();
  void ShowGameOverUI();

 private:
  void Reset();
  void ShowStartUI();
  engine::Routine ShowGameOverUIAfter(float seconds);
  void ShowFinalNumbers();

  engine::Ref<engine::Animator> scoreAnimator;
  engine::Ref<PlayerController> playerController;
  int holesThisGame_ = 0;
  engine::Vector2 gameOverRest_{};  // where the game-over panel slides in to
  engine::EventToken stateToken_, scoreToken_, rewardedAdToken_;
};

}  // namespace golf
