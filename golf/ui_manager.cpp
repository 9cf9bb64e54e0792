/*
 * Drives the golf screen from two sides: events switch whole sets of panels, while Update polls
 * the managers for the texts and the sound buttons. Awake puts the screen in its start layout, and
 * a change to Playing or GameOver then leads to ShowGameUI or, after a delay, ShowGameOverUI.
 * Button handlers mostly pass the request to a manager or service and leave the display to those
 * two paths. The count of holes in this game is shared by the score text and the final numbers.
 */
#include "golf/ui_manager.h"

#include <string>

#include "golf/game_manager.h"
#include "golf/player_controller.h"
#include "platform/core/engine.h"
#include "platform/services/ad_service.h"
#include "platform/services/game_service.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tween.h"
#include "services/coin_manager.h"
#include "services/daily_reward_controller.h"
#include "services/rating_request.h"
#include "services/reward_screen.h"
#include "services/score_manager.h"
#include "services/sound_manager.h"
#include "services/store_links.h"
#include "services/veltro_battle_services.h"

namespace golf {

using Veltro::GameState;

namespace {
// An unassigned reference is skipped, so a scene may leave out any panel without breaking the
// layouts below.
void Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}
// Switches the object that holds the text, not just the text component.
void Show(const engine::Ref<engine::Text>& text, bool shown) {
  if (text) text->gameObject().SetActive(shown);
}
}  // namespace

// The strings are the names under which fields and button messages are bound, so they must stay in
// step with whatever refers to them. Methods such as ShowGameUI and OnScoreUpdated are not
// registered as messages and are called from C++.
void UIManager::Reflect(engine::TypeBuilder<UIManager>& t) {
  t.field("header", &UIManager::header)
      .field("title", &UIManager::title)
      .field("score", &UIManager::score)
      .field("bestScore", &UIManager::bestScore)
      .field("strokeRemainingText", &UIManager::strokeRemainingText)
      .field("strokeBox", &UIManager::strokeBox)
      .field("windBox", &UIManager::windBox)
      .field("newBestScore", &UIManager::newBestScore)
      .field("playBtn", &UIManager::playBtn)
      .field("restartBtn", &UIManager::restartBtn)
      .field("menuButtons", &UIManager::menuButtons)
      .field("rewardUI", &UIManager::rewardUI)
      .field("settingsUI", &UIManager::settingsUI)
      .field("soundOnBtn", &UIManager::soundOnBtn)
      .field("soundOffBtn", &UIManager::soundOffBtn)
      .field("musicOnBtn", &UIManager::musicOnBtn)
      .field("musicOffBtn", &UIManager::musicOffBtn)
      .field("leaderboardBtn", &UIManager::leaderboardBtn)
      .field("shareUI", &UIManager::shareUI)
      .field("shareUIController", &UIManager::shareUIController)
      .field("shopBtn", &UIManager::shopBtn)
      .field("rewardedAdBtn", &UIManager::rewardedAdBtn)
      .field("endBtn", &UIManager::endBtn)
      .field("menuBtn", &UIManager::menuBtn)
      .field("gameOverUI", &UIManager::gameOverUI)
      .field("finalScoreText", &UIManager::finalScoreText)
      .field("coinText", &UIManager::coinText)
      .message("StartGame", &UIManager::StartGame)
      .message("EndGame", &UIManager::EndGame)
      .message("RestartGame", &UIManager::RestartGame)
      .message("ShowSettingsUI", &UIManager::ShowSettingsUI)
      .message("HideSettingsUI", &UIManager::HideSettingsUI)
      .message("ToggleSound", &UIManager::ToggleSound)
      .message("ToggleMusic", &UIManager::ToggleMusic)
      .message("GrabDailyReward", &UIManager::GrabDailyReward)
      .message("HideRewardUI", &UIManager::HideRewardUI)
      .message("ShowLeaderboardUI", &UIManager::ShowLeaderboardUI)
      .message("ShowAchievementsUI", &UIManager::ShowAchievementsUI)
      .message("HideShareUI", &UIManager::HideShareUI)
      .message("RateApp", &UIManager::RateApp)
      .message("OpenTwitterPage", &UIManager::OpenTwitterPage)
      .message("OpenFacebookPage", &UIManager::OpenFacebookPage)
      .message("ButtonClickSound", &UIManager::ButtonClickSound)
      .message("WatchRewardedAd", &UIManager::WatchRewardedAd)
      .message("ShowGameOverUI", &UIManager::ShowGameOverUI);
}

// The panel's resting place has to be read before ShowFinalNumbers first shifts it, or the slide
// would end in the wrong position. Reset comes before ShowStartUI because the latter does not
// touch every panel, for example strokeBox, windBox and shareUI.
void UIManager::Awake() {
  if (gameOverUI)
    if (const auto* rt = gameOverUI->GetComponent<engine::RectTransform>()) gameOverRest_ = rt->anchoredPosition();
  if (score) scoreAnimator = score->gameObject().GetComponent<engine::Animator>();
  // Looked up once here; without a ball the stroke text is simply not updated.
  if (const GameManager* gm = GameManager::Instance()) playerController = gm->playerController.get();
  Reset();
  ShowStartUI();
}

void UIManager::OnEnable() {
  // Held by handle: a handler can outlive its screen when an engine goes down without callbacks.
  const engine::Ref<UIManager> self = this;
  stateToken_ = GameManager::GameStateChanged.Add([self](GameState newState, GameState oldState) {
    if (self) self->GameManager_GameStateChanged(newState, oldState);
  });
  scoreToken_ = Veltro::ScoreManager::ScoreUpdatedOld.Add([self](int s) {
    if (self) self->OnScoreUpdated(s);
  });
}

// The advertisement handler is added on demand by WatchRewardedAd, not by OnEnable, but it is
// removed here with the others. Clearing its token lets a later offer register again.
void UIManager::OnDisable() {
  GameManager::GameStateChanged.Remove(stateToken_);
  Veltro::ScoreManager::ScoreUpdatedOld.Remove(scoreToken_);
  engine::AdService::RewardedAdCompleted.Remove(rewardedAdToken_);
  rewardedAdToken_ = {};
}

void UIManager::Update() {
  if (const Veltro::ScoreManager* keeper = Veltro::ScoreManager::Instance()) {
    // The keeper's score reads 0 until this game's first hole, though it stands for the total kept over all games.
    if (score)
      score->text = std::to_string(holesThisGame_ > 0 ? keeper->Score() : keeper->GetHighScore(Veltro::ScoreManager::kScoreKey));
    if (bestScore) bestScore->text = std::to_string(keeper->HighScore());
  }
  if (playerController && strokeRemainingText) strokeRemainingText->text = std::to_string(playerController->hitcount);
  if (const Veltro::CoinManager* coins = Veltro::CoinManager::Instance(); coins && coinText)
    coinText->text = "COINS " + std::to_string(coins->Coins());
  const Veltro::SoundManager* sounds = Veltro::SoundManager::Instance();
  // Exactly one button of each pair is shown. The toggle handlers do not touch the buttons, so it
  // is this polling that swaps them after a tap.
  if (settingsUI && settingsUI->activeInHierarchy() && sounds) {
    const bool soundOff = sounds->IsSoundOff();
    Show(soundOnBtn, !soundOff);
    Show(soundOffBtn, soundOff);
    const bool musicOff = sounds->IsMusicOff();
    Show(musicOffBtn, musicOff);
    Show(musicOnBtn, !musicOff);
  }
}

// Called only from Awake, so holesThisGame_ counts for the lifetime of this component. The list
// holds pointers to the members, which avoids copying the references.
void UIManager::Reset() {
  for (auto* panel : {&header, &title, &newBestScore, &playBtn, &menuButtons, &strokeBox, &windBox, &settingsUI, &shareUI,
                      &shopBtn, &rewardedAdBtn, &endBtn, &menuBtn, &gameOverUI})
    Show(*panel, false);
  holesThisGame_ = 0;
  Show(score, false);
  Show(leaderboardBtn, true);
}

// Relies on Reset having hidden the score and the stroke and wind boxes.
void UIManager::ShowStartUI() {
  Show(header, true);
  Show(title, true);
  Show(playBtn, true);
  Show(restartBtn, false);
  Show(menuButtons, true);
  Show(settingsUI, false);
  Show(shopBtn, false);
  Show(rewardedAdBtn, false);
  // Ending a game that never began would go straight to its game-over screen.
  Show(endBtn, false);
  Show(menuBtn, true);
  Show(gameOverUI, false);
}

// Leaves restartBtn alone: ShowStartUI has hidden it, and it returns only with ShowGameOverUI.
void UIManager::ShowGameUI() {
  Show(header, true);
  Show(title, false);
  Show(score, true);
  Show(playBtn, false);
  Show(menuButtons, false);
  Show(strokeBox, true);
  Show(windBox, true);
  Show(shopBtn, false);
  Show(rewardedAdBtn, false);
  Show(endBtn, true);
  Show(menuBtn, false);
  Show(gameOverUI, false);
}

void UIManager::ShowGameOverUI() {
  Show(header, true);
  Show(title, false);
  Show(score, true);
  const Veltro::ScoreManager* keeper = Veltro::ScoreManager::Instance();
  // Without a score manager there is no record to announce, so the badge stays hidden.
  Show(newBestScore, keeper && keeper->HasNewHighScore());
  Show(playBtn, false);
  Show(restartBtn, true);
  Show(menuButtons, true);
  Show(strokeBox, false);
  Show(windBox, false);
  Show(settingsUI, false);
  Show(shopBtn, true);
  // Offline nothing is offered.
  Show(rewardedAdBtn, engine::CurrentAdService().isReady());
  Show(endBtn, false);
  Show(menuBtn, true);
  ShowFinalNumbers();
  // The game's last seconds, before the game-over panels are drawn over them.
  if (auto* sharer = engine::FindObjectOfType<Veltro::ScreenshotSharer>(true)) sharer->Capture("golf");
  // Must follow the capture, because it reads lastScreenshot and lastClip from the sharer and
  // shows no panel when both are empty.
  ShowShareUI();
}

// Writes the numbers on every call but plays the entrance only when the panel was hidden, so a
// repeated ShowGameOverUI refreshes the text without moving the panel again.
void UIManager::ShowFinalNumbers() {
  if (!gameOverUI) return;
  const Veltro::ScoreManager* keeper = Veltro::ScoreManager::Instance();
  // The total as stored: the score text reads 0 until this game's first hole.
  if (finalScoreText)
    finalScoreText->text = "Holes this game: " + std::to_string(holesThisGame_) + "\nHoles in total: " +
                           std::to_string(keeper ? keeper->GetHighScore(Veltro::ScoreManager::kScoreKey) : 0) +
                           "    Best: " + std::to_string(keeper ? keeper->HighScore() : 0);
  // Read before the activation below, after which it would be true every time.
  const bool wasShown = gameOverUI->activeSelf();
  gameOverUI->SetActive(true);
  if (wasShown) return;
  // Drops a little into place as it fades in, on screen all the way and clear of the header above it.
  auto* rt = gameOverUI->GetComponent<engine::RectTransform>();
  auto* tween = gameOverUI->GetComponent<engine::Tween>();
  // Without both components the panel just appears where it is.
  if (!rt || !tween) return;
  // Starts 8 units off the resting place in y and returns there. The zero-length fade to 0 gives
  // the following fade to 1 its starting point.
  rt->SetAnchoredPosition(gameOverRest_ + engine::Vector2{0, 8});
  tween->MoveTo(gameOverRest_, 0.4f);
  tween->FadeTo(0, 0);
  tween->FadeTo(1, 0.3f);
}

// Other states change nothing here. The best score is reported at the end of each game, whether or
// not this game improved it.
void UIManager::GameManager_GameStateChanged(GameState newState, GameState) {
  if (newState == GameState::Playing) ShowGameUI();
  else if (newState == GameState::GameOver) {
    // The golf best is a leaderboard of its own beside the battle's.
    if (const Veltro::ScoreManager* keeper = Veltro::ScoreManager::Instance())
      engine::CurrentGameService().ReportScore(Veltro::kGolfBestLeaderboard, keeper->HighScore());
    // Only this screen hears the golf game's end, so it counts the game for the rating request.
    if (Veltro::RatingRequest* rating = Veltro::RatingRequest::Instance()) rating->GameFinished();
    // The game layout stays up for one more second before the panels change.
    StartRoutine(ShowGameOverUIAfter(1));
  }
}

// Suspends at the wait, so the caller continues at once and the layout switches when the time is
// up.
engine::Routine UIManager::ShowGameOverUIAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  ShowGameOverUI();
}

// Ignores the score passed in and counts the event itself as one hole. The first one also makes
// Update switch the score text from the stored total to keeper->Score().
void UIManager::OnScoreUpdated(int) {
  ++holesThisGame_;
  if (scoreAnimator) scoreAnimator->Play("NewScore");
}

// This and the next two handlers only ask the GameManager; the panels follow in
// GameManager_GameStateChanged, not here.
void UIManager::StartGame() {
  if (GameManager* gm = GameManager::Instance()) gm->StartGame();
}

void UIManager::EndGame() {
  if (GameManager* gm = GameManager::Instance()) gm->GameOver();
}

void UIManager::RestartGame() {
  if (GameManager* gm = GameManager::Instance()) gm->RestartGame(0.2f);
}

void UIManager::ShowSettingsUI() { Show(settingsUI, true); }
void UIManager::HideSettingsUI() { Show(settingsUI, false); }

void UIManager::ToggleSound() {
  if (Veltro::SoundManager* sounds = Veltro::SoundManager::Instance()) sounds->ToggleSound();
}

void UIManager::ToggleMusic() {
  if (Veltro::SoundManager* sounds = Veltro::SoundManager::Instance()) sounds->ToggleMusic();
}

// Does nothing while no gift is due. Resetting the time after showing the reward starts the wait
// for the next one.
void UIManager::GrabDailyReward() {
  Veltro::DailyRewardController* daily = Veltro::DailyRewardController::Instance();
  if (!daily || !daily->CanRewardNow()) return;
  ShowRewardUI(daily->GetRandomReward(), "DAILY GIFT");
  daily->ResetNextRewardTime();
}

void UIManager::ShowRewardUI(int reward) { ShowRewardUI(reward, ""); }

// This class adds no coins itself; it hands the amount and caption to the RewardScreen on the
// activated panel.
void UIManager::ShowRewardUI(int reward, const std::string& caption) {
  if (!rewardUI) return;
  rewardUI->SetActive(true);
  if (auto* screen = rewardUI->GetComponent<Veltro::RewardScreen>()) screen->Show(reward, caption);
}

// Readiness is asked again because the button was shown at game over and the advertisement may no
// longer be available when it is tapped.
void UIManager::WatchRewardedAd() {
  engine::AdService& ads = engine::CurrentAdService();
  if (!ads.isReady()) return;
  // The handler leaves only on completion: an advertisement closed early keeps it, and offering again must not add it twice.
  if (!rewardedAdToken_) {
    const engine::Ref<UIManager> self = this;
    rewardedAdToken_ = engine::AdService::RewardedAdCompleted.Add([self] {
      if (self) self->OnCompleteRewardedAdToEarnCoins();
    });
  }
  // Called after the handler is registered, so a completion raised during this call is not missed.
  ads.ShowRewardedAd();
}

// Removes its own registration first, so one viewing pays once, and an empty token lets
// WatchRewardedAd register again.
void UIManager::OnCompleteRewardedAdToEarnCoins() {
  engine::AdService::RewardedAdCompleted.Remove(rewardedAdToken_);
  rewardedAdToken_ = {};
  // One advertisement per game over.
  Show(rewardedAdBtn, false);
  ShowRewardUI(engine::CurrentAdService().rewardedCoins(), "AD REWARD");
}

// The panel is not deactivated here; closing is left to the RewardScreen.
void UIManager::HideRewardUI() {
  if (!rewardUI) return;
  if (auto* screen = rewardUI->GetComponent<Veltro::RewardScreen>()) screen->Close();
}

// A signed-out player is only taken to sign-in; the leaderboard needs another tap afterwards.
// ShowAchievementsUI works the same way.
void UIManager::ShowLeaderboardUI() {
  engine::GameService& service = engine::CurrentGameService();
  if (service.isSignedIn()) service.ShowLeaderboardUI();
  else service.SignIn();
}

void UIManager::ShowAchievementsUI() {
  engine::GameService& service = engine::CurrentGameService();
  if (service.isSignedIn()) service.ShowAchievementsUI();
  else service.SignIn();
}

void UIManager::ShowShareUI() {
  const auto* sharer = engine::FindObjectOfType<Veltro::ScreenshotSharer>(true);
  if (sharer && sharer->disableSharing) return;
  // Nothing captured (a game without a window): no panel rather than an empty one.
  if (!sharer || (sharer->lastScreenshot.empty() && sharer->lastClip.empty())) return;
  // The panel receives its picture and clip before it is shown; either one alone is enough to get
  // this far.
  if (shareUIController) shareUIController->Show(sharer->lastScreenshot, sharer->lastClip);
  Show(shareUI, true);
}

void UIManager::HideShareUI() { Show(shareUI, false); }
// The Veltro:: prefix is required here and below: the bare name would find the member function
// itself and recurse without end.
void UIManager::RateApp() { Veltro::RateApp(); }
void UIManager::OpenTwitterPage() { Veltro::OpenTwitterPage(); }
void UIManager::OpenFacebookPage() { Veltro::OpenFacebookPage(); }
void UIManager::ButtonClickSound() { Veltro::ButtonClickSound(); }

}  // namespace golf
