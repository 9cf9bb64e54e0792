/*
 * Compares one stored moment with WallClock::Now() to tell whether a reward is due.
 * ResetNextRewardTime sets that moment one interval from now, so missed intervals do not add up.
 * GetRandomReward only picks an amount; the caller must also reset the time.
 */
#include "services/daily_reward_controller.h"

#include <ctime>

#include "platform/math/random.h"
#include "platform/prefs/player_prefs.h"
#include "services/stored_number.h"
#include "services/wall_clock.h"

namespace Veltro {

int DailyRewardController::GetRandomReward() const {
  if (maxRewardValue <= minRewardValue) return minRewardValue;
  // The upper bound is exclusive, hence the + 1: the defaults call Range(20, 51).
  return engine::Rand::Range(minRewardValue, maxRewardValue + 1);
}

void DailyRewardController::ResetNextRewardTime() {
  // Widened to 64 bits before multiplying, so a large hour setting does not overflow int. The
  // default 6 hours give 21600.
  const std::int64_t interval = std::int64_t(rewardIntervalHours) * 3600 + std::int64_t(rewardIntervalMinutes) * 60 +
                                rewardIntervalSeconds;
  StoreNextRewardTime(WallClock::Now() + interval);
}

std::int64_t DailyRewardController::NextRewardTime() const {
  return ReadStoredInt64(kNextRewardKey).value_or(WallClock::Now());
}

std::int64_t DailyRewardController::TimeUntilReward() const { return NextRewardTime() - WallClock::Now(); }

std::string DailyRewardController::LocalDateTime(std::int64_t secondsSinceEpoch) {
  const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  if (!localtime_r(&t, &local)) return "?";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

void DailyRewardController::StoreNextRewardTime(std::int64_t time) {
  engine::PlayerPrefs().SetString(kNextRewardKey, EncodeTime(time));
}

}  // namespace Veltro
