/*
 * Redraws the label each frame from the wait DailyRewardController reports; without a controller
 * the wait is 0 and the ready look shows.
 */
#include "services/daily_gift_label.h"

#include <cstdio>

#include "services/daily_reward_controller.h"

namespace Veltro {

void DailyGiftLabel::Awake() {
  // Kept because Update overwrites the label's size while waiting.
  if (label) readyFontSize_ = label->fontSize;
}

void DailyGiftLabel::Update() {
  const DailyRewardController* daily = DailyRewardController::Instance();
  const std::int64_t wait = daily ? daily->TimeUntilReward() : 0;
  if (!label) return;
  if (wait <= 0) {
    label->text = caption;
    label->fontSize = readyFontSize_;
  } else {
    label->text = caption + "\n" + Countdown(wait);
    label->fontSize = waitingFontSize;
  }
}

// Hours are not wrapped into days: 3725 gives 1:02:05 and 90000 gives 25:00:00.
std::string DailyGiftLabel::Countdown(std::int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace Veltro
