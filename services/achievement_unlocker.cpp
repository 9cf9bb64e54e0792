/*
 * Turns a score update into at most one unlock request. OnEnable subscribes to
 * ScoreManager::ScoreUpdated and flips the achievement list; OnScoreUpdated picks the entry to
 * unlock and lets AchievementName combine its threshold with the update's key. OnDisable ends the
 * subscription.
 */
#include "services/achievement_unlocker.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/services/game_service.h"
#include "services/achievement_names.h"
#include "services/score_manager.h"

namespace Veltro {

using engine::Log;

void AchievementUnlocker::Awake() { ClaimInstance(); }

void AchievementUnlocker::OnEnable() {
  // A duplicate is on its way out; it must not double the requests meanwhile.
  if (!isInstance()) return;
  // The handler holds a Ref and checks it on each call, so an update that arrives after this
  // object is gone is dropped.
  engine::Ref<AchievementUnlocker> self = this;
  scoreToken_ = ScoreManager::ScoreUpdated.Add([self](int score, std::string key) {
    if (AchievementUnlocker* live = self.get()) live->OnScoreUpdated(score, key);
  });
  const std::size_t n = achievements.size();
  for (std::size_t i = 0; i < n / 2; ++i) std::swap(achievements[i], achievements[n - 1 - i]);
}

void AchievementUnlocker::OnDisable() {
  if (scoreToken_) ScoreManager::ScoreUpdated.Remove(scoreToken_);
  scoreToken_ = {};
}

void AchievementUnlocker::OnScoreUpdated(int score, const std::string& key) {
  if (disable) return;
  const ScoreAchievement* reached = nullptr;
  // The first match wins, so list order decides: with 50, 25, 10 a score of 30 skips 50 and stops
  // at 25.
  for (const ScoreAchievement& a : achievements) {
    if (a.scoreToUnlock <= score) {
      reached = &a;
      break;
    }
  }
  if (!reached) {
    Log::Info(" acmName ");
    return;
  }
  Log::Warning(" SCORE " + std::to_string(score) + " acm.scoreToUnlock " + std::to_string(reached->scoreToUnlock));
  const std::string name = AchievementName(reached->scoreToUnlock, key);
  Log::Info(" acmName " + name);
  engine::CurrentGameService().UnlockAchievement(name);
}

}  // namespace Veltro
