#include "services/services_registration.h"

#include "platform/core/type_builder.h"
#include "services/coin_controller.h"
#include "services/coin_manager.h"
#include "services/daily_reward_controller.h"
#include "services/reward_screen.h"
#include "services/score_manager.h"
#include "services/share_panel.h"
#include "services/sound_manager.h"

namespace Veltro {

void RegisterServiceComponents() {
  engine::RegisterComponent<ScoreManager>("ScoreManager");
  engine::RegisterComponent<CoinManager>("CoinManager");
  engine::RegisterComponent<DailyRewardController>("DailyRewardController");
  engine::RegisterComponent<CoinController>("CoinController");
  engine::RegisterComponent<SoundManager>("SoundManager");
  engine::RegisterComponent<RewardScreen>("RewardScreen");
  engine::RegisterComponent<ScreenshotSharer>("ScreenshotSharer");
  engine::RegisterComponent<SharePanel>("SharePanel");
}

}  // namespace Veltro
