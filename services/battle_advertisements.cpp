/*
 * Counts finished battles in the preferences and marks an advertisement as due at each multiple of
 * battlesPerAdvertisement. BattleFinished remembers the scene by its name and by one of its
 * objects; Update then waits for that object to vanish before asking the ad service.
 */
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
  // The test for zero or less comes first because a remainder by zero is undefined. With 3, the
  // counts 3, 6 and 9 pass.
  if (battlesPerAdvertisement <= 0 || finished % battlesPerAdvertisement != 0) return;
  due_ = HoldScene();
  battleSceneName_ = engine::Engine::Get().activeSceneName();
}

bool BattleAdvertisements::HoldScene() {
  const auto& roots = engine::Engine::Get().roots();
  battleScene_ = roots.empty() ? nullptr : roots.front().get();
  return battleScene_.get() != nullptr;
}

void BattleAdvertisements::Update() {
  if (!due_ || battleScene_) return;
  // The same name with a new root object means the battle was loaded again, so that object is held
  // instead and the wait goes on.
  if (engine::Engine::Get().activeSceneName() == battleSceneName_ && HoldScene()) return;
  due_ = false;
  engine::CurrentAdService().ShowInterstitial();
}

}  // namespace Veltro
