// The advertisement service the game shows its advertisements through: an
// interstitial between scenes, and a rewarded advertisement that pays coins
// when it is watched to its end. The process has one; the game installs a
// local one, and a real network's implementation can take its place.
#pragma once

#include <memory>

#include "platform/core/event.h"

namespace engine {

class AdService {
 public:
  virtual ~AdService() = default;

  // Raised when a rewarded advertisement has played to its end; one closed early raises nothing.
  static inline Event<> RewardedAdCompleted;

  // False offline or with nothing to show: the game then offers nothing.
  virtual bool isReady() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewardedAd() = 0;
  // What a completed rewarded advertisement is worth.
  virtual int rewardedCoins() const = 0;
};

// The process's service; never ready until the game installs one.
AdService& CurrentAdService();
void SetAdService(std::unique_ptr<AdService> service);

}  // namespace engine
