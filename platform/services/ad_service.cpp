#include "platform/services/ad_service.h"

namespace engine {
namespace {

class NoAds : public AdService {
 public:
  bool isReady() const override { return false; }
  void ShowInterstitial() override {}
  void ShowRewardedAd() override {}
  int rewardedCoins() const override { return 0; }
};

std::unique_ptr<AdService>& Slot() {
  static std::unique_ptr<AdService> service;
  return service;
}

}  // namespace

AdService& CurrentAdService() {
  // Also runs after SetAdService was given null, so the returned reference is always valid.
  if (!Slot()) Slot() = std::make_unique<NoAds>();
  return *Slot();
}

// Destroys the previous service, so references to it must not be kept.
void SetAdService(std::unique_ptr<AdService> service) { Slot() = std::move(service); }

}  // namespace engine
