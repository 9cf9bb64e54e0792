/*
 * Runs an advertisement as a countdown in remaining_; being above zero is also what marks it as
 * playing. LocalAdService checks isReady and calls Play, Update counts down frame by frame, and
 * Finish closes the panel for every ending. RewardedAdCompleted is raised only for a rewarded
 * advertisement that ran out.
 */
#include "services/ad_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace Veltro {

void AdPanel::Play(bool rewarded) {
  if (playing() || !panel) return;
  rewarded_ = rewarded;
  // The floor of 0.1 matters because a zero or negative duration would open the panel with
  // playing() false, and Update would then never close it.
  remaining_ = std::max(rewarded ? rewardedSeconds : interstitialSeconds, 0.1f);
  if (titleText) titleText->text = rewarded ? "Watch to the end to earn " + std::to_string(rewardedCoins) + " coins" :
                                              "A word from our sponsors";
  panel->SetActive(true);
  ShowCountdown();
  engine::Log::Info(rewarded ? "Advertisement: rewarded, playing." : "Advertisement: interstitial, playing.");
}

void AdPanel::Update() {
  if (!playing()) return;
  // Closed some other way (the back key): as good as skipped.
  if (!panel || !panel->activeInHierarchy()) return Finish(false);
  remaining_ -= engine::Time::unscaledDeltaTime();
  if (remaining_ <= 0) return Finish(true);
  ShowCountdown();
}

void AdPanel::ShowCountdown() {
  // Rounds up, so 4.2 seconds left reads 5 and the text does not reach 0 while playing.
  if (countdownText) countdownText->text = std::to_string(int(std::ceil(remaining_)));
}

void AdPanel::Finish(bool toTheEnd) {
  // When the countdown runs out, remaining_ is already zero or less and playing() is false, so
  // toTheEnd has to let the call through. A Skip with nothing playing stops here.
  if (!playing() && !toTheEnd) return;
  remaining_ = 0;
  if (panel) panel->SetActive(false);
  engine::Log::Info(toTheEnd ? "Advertisement: played to the end." : "Advertisement: closed early.");
  // Raised last, so subscribers find the panel hidden and playing() false.
  if (rewarded_ && toTheEnd) engine::AdService::RewardedAdCompleted.Raise();
}

bool LocalAdService::isReady() const {
  const AdPanel* ads = AdPanel::Instance();
  return ads && ads->online && ads->panel && !ads->playing();
}

void LocalAdService::ShowInterstitial() {
  if (isReady()) AdPanel::Instance()->Play(false);
}

void LocalAdService::ShowRewardedAd() {
  if (isReady()) AdPanel::Instance()->Play(true);
}

int LocalAdService::rewardedCoins() const {
  const AdPanel* ads = AdPanel::Instance();
  return ads ? ads->rewardedCoins : 0;
}

}  // namespace Veltro
