// BattleAdvertisements: an interstitial advertisement on leaving every 3rd
// finished battle (never the first or second). Battles count through the
// battle's play-state event; the count is kept under "VELTRO_BATTLES_FINISHED".
// One per process; survives scene loads.
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/type_builder.h"
#include "services/service.h"

namespace Veltro {

class BattleAdvertisements : public Service<BattleAdvertisements> {
 public:
  static constexpr const char* kFinishedKey = "VELTRO_BATTLES_FINISHED";

  int battlesPerAdvertisement = 3;

  static void Reflect(engine::TypeBuilder<BattleAdvertisements>& t) {
    t.field("battlesPerAdvertisement", &BattleAdvertisements::battlesPerAdvertisement);
  }

  void Awake() override { ClaimInstance(); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void BattleFinished();

 private:
  bool HoldScene();
  engine::EventToken battleToken_;
  // An object of the finished battle's scene: once it is gone, the player has left it. A retry of the
  // same battle is not leaving: the advertisement waits for the scene after that.
  engine::Ref<engine::GameObject> battleScene_;
  std::string battleSceneName_;
  bool due_ = false;
};

}  // namespace Veltro
