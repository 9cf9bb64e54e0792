// DailyRewardController: when the next free reward is due and how big it is.
// The golf screen's daily-reward button asks it; the reward screen pays out.
//
// The next reward time is stored under "VELTRO_NEXT_DAILY_REWARD_TIME" as
// decimal text of a signed 64-bit number: the moment in whole seconds since
// 1970-01-01 00:00 UTC. A moment rather than a wall-clock reading, so a trip
// across time zones or a daylight-saving change neither hastens nor delays
// the reward; it is turned into local time only for display.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/type_builder.h"
#include "services/service.h"

namespace Veltro {

class DailyRewardController : public Service<DailyRewardController> {
 public:
  static constexpr const char* kNextRewardKey = "VELTRO_NEXT_DAILY_REWARD_TIME";

  int rewardIntervalHours = 6;
  int rewardIntervalMinutes = 0;
  int rewardIntervalSeconds = 0;
  int minRewardValue = 20;
  int maxRewardValue = 50;

  static void Reflect(engine::TypeBuilder<DailyRewardController>& t) {
    t.field("rewardIntervalHours", &DailyRewardController::rewardIntervalHours)
        .field("rewardIntervalMinutes", &DailyRewardController::rewardIntervalMinutes)
        .field("rewardIntervalSeconds", &DailyRewardController::rewardIntervalSeconds)
        .field("minRewardValue", &DailyRewardController::minRewardValue)
        .field("maxRewardValue", &DailyRewardController::maxRewardValue);
  }

  // A later duplicate goes at the end of the frame.
  void Awake() override { ClaimInstance(false); }

  bool CanRewardNow() const { return TimeUntilReward() <= 0; }
  // min … max, both ends included.
  int GetRandomReward() const;
  void ResetNextRewardTime();
  // The stored time, or now when nothing (usable) is stored.
  std::int64_t NextRewardTime() const;
  // Seconds until the next reward; zero or less when one is due.
  std::int64_t TimeUntilReward() const;

  static std::string EncodeTime(std::int64_t secondsSinceEpoch) { return std::to_string(secondsSinceEpoch); }
  // Local date and time of an encoded moment, "YYYY-MM-DD HH:MM:SS", for display.
  static std::string LocalDateTime(std::int64_t secondsSinceEpoch);

 private:
  void StoreNextRewardTime(std::int64_t time);
};

}  // namespace Veltro
