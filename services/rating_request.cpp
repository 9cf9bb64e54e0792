/*
 * Decides from stored values when the player may be asked for a rating. Awake stores the first
 * start, each finished game raises a count, and ShouldAsk compares both with their thresholds. The
 * answers either move the game threshold or set a flag that ends the asking.
 */
#include "services/rating_request.h"

#include <algorithm>
#include <string>

#include "platform/prefs/player_prefs.h"
#include "services/battle_state_event.h"
#include "services/store_links.h"
#include "services/stored_number.h"
#include "services/wall_clock.h"

namespace Veltro {

namespace {
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
}

void RatingRequest::Awake() {
  if (!ClaimInstance()) return;
  // A first start stored as something unreadable starts the days afresh.
  if (!ReadStoredInt64(kFirstStartKey))
    engine::PlayerPrefs().SetString(kFirstStartKey, std::to_string(WallClock::Now()));
}

void RatingRequest::OnEnable() {
  if (!isInstance()) return;
  battleToken_ = WhenBattleEnds(this, &RatingRequest::GameFinished);
}

void RatingRequest::OnDisable() {
  if (battleToken_) BattleGameStateChanged.Remove(battleToken_);
  battleToken_ = {};
}

// A negative stored count is read as 0.
int RatingRequest::gamesFinished() const { return std::max(0, ReadStoredInt32(kGamesKey)); }

void RatingRequest::GameFinished() {
  engine::PlayerPrefs().SetString(kGamesKey, std::to_string(SaturatingAdd(gamesFinished(), 1)));
}

bool RatingRequest::ShouldAsk() const {
  if (ReadStoredInt32(kNeverKey) == 1) return false;
  // Until Later has stored a threshold, the configured one applies. With the default of 5, Later
  // at 7 finished games stores 12.
  const int askAt = engine::PlayerPrefs().HasKey(kAskAtKey) ? ReadStoredInt32(kAskAtKey) : gamesBeforeAsking;
  if (gamesFinished() < askAt) return false;
  // An unreadable first start counts as now, so no days have passed yet.
  const std::int64_t firstStart = ReadStoredInt64(kFirstStartKey).value_or(WallClock::Now());
  return WallClock::Now() - firstStart >= std::int64_t(daysBeforeAsking) * kSecondsPerDay;
}

void RatingRequest::Rate() {
  RateApp();
  Never();
}

void RatingRequest::Later() {
  engine::PlayerPrefs().SetString(kAskAtKey, std::to_string(SaturatingAdd(gamesFinished(), gamesBeforeAsking)));
}

void RatingRequest::Never() { engine::PlayerPrefs().SetString(kNeverKey, "1"); }

}  // namespace Veltro
