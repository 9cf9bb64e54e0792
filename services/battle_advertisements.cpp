#include "services/battle_advertisements.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/ad_service.h"
#include "services/battle_state_event.h"
#include "services/stored_number.h"

namespace Veltro {

void BattleAdvertisements::OnEnable() {
  if (!isInstance()) return;
  battleToken_ = WhenBattleEnds(this, &BattleAdvertisements::BattleFinished);
}

void BattleAdvertisements::OnDisable() {
  if (battleToken_) BattleGameStateChanged.Remove(battleToken_);
  battleToken_ = {};
}

void BattleAdvertisements::BattleFinished() {
  const int finished = SaturatingAdd(std::max(0, ReadStoredInt32(kFinishedKey)), 1);
  engine::PlayerPrefs().SetString(kFinishedKey, std::to_string(finished));
  if (battlesPerAdvertisement <= 0 || finished % battlesPerAdvertisement != 0) return;
  const auto& roots = engine::Engine::Get().roots();
  if (roots.empty()) return;
  battleScene_ = roots.front().get();
  due_ = true;
}

void BattleAdvertisements::Update() {
  if (!due_ || battleScene_) return;
  due_ = false;
  engine::CurrentAdService().ShowInterstitial();
}

}  // namespace Veltro
