/*
 * Makes the service component types known to the engine, each under a text name, and then installs
 * the local advertisement service. It keeps no state of its own. Whatever looks up one of these
 * components by name needs this to have run first.
 */
#include "services/services_registration.h"

#include <memory>

#include "platform/core/type_builder.h"
#include "platform/services/ad_service.h"
#include "services/achievements_screen.h"
#include "services/ad_panel.h"
#include "services/battle_advertisements.h"
#include "services/coin_controller.h"
#include "services/coin_manager.h"
#include "services/daily_gift_label.h"
#include "services/daily_reward_controller.h"
#include "services/game_service_screens.h"
#include "services/leaderboard_screen.h"
#include "services/link_notice.h"
#include "services/rating_popup.h"
#include "services/rating_request.h"
#include "services/reward_screen.h"
#include "services/score_manager.h"
#include "services/share_panel.h"
#include "services/shop_screen.h"
#include "services/sound_manager.h"

namespace Veltro {

// Each type is registered under its class name spelled out as text, so renaming a class does not
// change the name it is found by. A new component of this kind needs a line here as well as its
// header above.
void RegisterServiceComponents() {
  engine::RegisterComponent<ScoreManager>("ScoreManager");
  engine::RegisterComponent<CoinManager>("CoinManager");
  engine::RegisterComponent<DailyRewardController>("DailyRewardController");
  engine::RegisterComponent<DailyGiftLabel>("DailyGiftLabel");
  engine::RegisterComponent<CoinController>("CoinController");
  engine::RegisterComponent<SoundManager>("SoundManager");
  engine::RegisterComponent<RewardScreen>("RewardScreen");
  engine::RegisterComponent<ScreenshotSharer>("ScreenshotSharer");
  engine::RegisterComponent<SharePanel>("SharePanel");
  engine::RegisterComponent<ShopScreen>("ShopScreen");
  engine::RegisterComponent<RatingRequest>("RatingRequest");
  engine::RegisterComponent<RatingPopup>("RatingPopup");
  engine::RegisterComponent<AdPanel>("AdPanel");
  engine::RegisterComponent<BattleAdvertisements>("BattleAdvertisements");
  engine::RegisterComponent<GameServiceScreens>("GameServiceScreens");
  engine::RegisterComponent<LeaderboardScreen>("LeaderboardScreen");
  engine::RegisterComponent<LinkNotice>("LinkNotice");
  engine::RegisterComponent<AchievementsScreen>("AchievementsScreen");
  // Ownership goes to the engine with the unique_ptr; a further call would hand over a fresh
  // LocalAdService.
  engine::SetAdService(std::make_unique<LocalAdService>());
}

}  // namespace Veltro
