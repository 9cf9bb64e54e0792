// AdPanel: the local advertisement service's player — a short panel over
// whatever scene is showing, with a countdown in real time and a skip button,
// so it touches neither the time scale nor any play state. One per process;
// survives scene loads. LocalAdService (below) plays through it.
#pragma once

#include "platform/core/type_builder.h"
#include "platform/services/ad_service.h"
#include "platform/ui/text.h"
#include "services/service.h"

namespace Veltro {

class AdPanel : public Service<AdPanel> {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> countdownText;
  float interstitialSeconds = 5;
  float rewardedSeconds = 5;
  int rewardedCoins = 30;
  bool online = true;  // false plays the phone without a network: nothing is offered

  static void Reflect(engine::TypeBuilder<AdPanel>& t) {
    t.field("panel", &AdPanel::panel)
        .field("titleText", &AdPanel::titleText)
        .field("countdownText", &AdPanel::countdownText)
        .field("interstitialSeconds", &AdPanel::interstitialSeconds)
        .field("rewardedSeconds", &AdPanel::rewardedSeconds)
        .field("rewardedCoins", &AdPanel::rewardedCoins)
        .field("online", &AdPanel::online)
        .message("Skip", &AdPanel::Skip);
  }

  void Awake() override { ClaimInstance(); }
  void Update() override;

  void Play(bool rewarded);
  bool playing() const { return remaining_ > 0; }
  // Closes early: a rewarded advertisement then pays nothing.
  void Skip() { Finish(false); }

 private:
  void Finish(bool toTheEnd);
  void ShowCountdown();
  float remaining_ = 0;
  bool rewarded_ = false;
};

class LocalAdService : public engine::AdService {
 public:
  bool isReady() const override;
  void ShowInterstitial() override;
  void ShowRewardedAd() override;
  int rewardedCoins() const override;
};

}  // namespace Veltro
