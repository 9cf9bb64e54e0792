/*
 * Plays rewarded and interstitial advertisements through the global ad service and checks when the
 * panel shows and when a reward is paid. The fixture installs the service, builds the panel
 * object, and counts completions through a static event. Tests then advance the engine by frames
 * of 1/30 s, so playing time is a number of frames. The service, the event subscription and the
 * time scale are global state, so tear-down undoes all three before the engine goes.
 */
#include "platform/core/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/ad_service.h"
#include "services/ad_panel.h"
#include "services/battle_advertisements.h"
#include "services/battle_state_event.h"
#include "services_fixture.h"

namespace {

using servicestest::ServicesTest;
using Veltro::AdPanel;
using Veltro::GameState;

class AdvertisementTest : public ServicesTest {
 protected:
  // The base set-up comes first because Place creates game objects, which need the engine that it
  // builds.
  void SetUp() override {
    ServicesTest::SetUp();
    engine::SetAdService(std::make_unique<Veltro::LocalAdService>());
    Place();
    completed_ = engine::AdService::RewardedAdCompleted.Add([this] { ++completions_; });
  }
  void TearDown() override {
    engine::AdService::RewardedAdCompleted.Remove(completed_);
    engine::Time::SetTimeScale(1);
    engine::SetAdService(nullptr);
    ServicesTest::TearDown();
  }
  // The panel as the scenes hold it: a persistent player with a hidden panel.
  void Place() {
    // The root stays inactive until the panel field is assigned, because the component is set up
    // on activation and should find its panel then.
    engine::GameObject* root = engine::GameObject::Create("AdPanel");
    root->SetActive(false);
    engine::GameObject* panel = engine::GameObject::Create("Panel", &root->transform());
    panel->SetActive(false);
    ads_ = root->AddComponent<AdPanel>();
    ads_->panel = panel;
    root->SetActive(true);
  }
  engine::GameObject& panel() { return *ads_->panel; }

  engine::Ref<AdPanel> ads_;
  // Kept so that tear-down can remove the handler, which captures this fixture and would otherwise
  // outlive it in the static event.
  engine::EventToken completed_;
  int completions_ = 0;
};

TEST_F(AdvertisementTest, RewardedPaysOnlyWhenPlayedToTheEndCountingRealTimeWhatEverTheTimeScale) {
  engine::AdService& service = engine::CurrentAdService();
  ASSERT_TRUE(service.isReady());
  service.ShowRewardedAd();
  EXPECT_TRUE(panel().activeSelf());
  EXPECT_FALSE(service.isReady());  // one at a time
  Frames(60);  // 2 s
  ads_->Skip();
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_EQ(completions_, 0);

  engine::Time::SetTimeScale(0);  // a paused game: the advertisement still ends
  service.ShowRewardedAd();
  // That is 148 frames, about 4.93 s, so the advertisement is still running. Three more make 151
  // frames, about 5.03 s, just past its end at five seconds.
  Frames(5 * 30 - 2);
  EXPECT_EQ(completions_, 0);
  EXPECT_TRUE(panel().activeSelf());
  Frames(3);
  EXPECT_EQ(completions_, 1);
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Frames(200);
  EXPECT_EQ(completions_, 1);
}

TEST_F(AdvertisementTest, APanelClosedBehindItsBackCountsAsSkippedAndOfflineNothingPlays) {
  engine::CurrentAdService().ShowRewardedAd();
  // Hides the object directly instead of calling Skip, then waits 200 frames, about 6.7 s, which
  // is longer than a whole advertisement.
  panel().SetActive(false);  // the back key
  Frames(200);
  EXPECT_EQ(completions_, 0);

  ads_->online = false;
  EXPECT_FALSE(engine::CurrentAdService().isReady());
  engine::CurrentAdService().ShowInterstitial();
  EXPECT_FALSE(panel().activeSelf());
  // Without the game's service installed, none is ever ready.
  engine::SetAdService(nullptr);
  ads_->online = true;
  EXPECT_FALSE(engine::CurrentAdService().isReady());
}

TEST_F(AdvertisementTest, InterstitialOnLeavingEveryThirdFinishedBattleOnlyAndNotIntoItsRetry) {
  engine_->RegisterScene("battle", [] { engine::GameObject::Create("Battlefield"); });
  engine_->RegisterScene("menu", [] { engine::GameObject::Create("Menu"); });
  Spawn<Veltro::BattleAdvertisements>("BattleAds");
  const auto open = [&](const char* scene) {
    // An ASSERT inside a lambda leaves only the lambda, so after a failed load the test itself
    // goes on.
    ASSERT_FALSE(engine_->LoadSceneNow(scene));
    Frames(2);
  };
  std::vector<int> shownAfter;
  for (int battle = 1; battle <= 6; ++battle) {
    open("battle");
    Veltro::BattleGameStateChanged.Raise(GameState::GameOver, GameState::Prepare);
    Frames(2);
    EXPECT_FALSE(panel().activeSelf()) << "shown before leaving battle " << battle;
    // The third battle makes an advertisement due, but loading the battle scene again must hold it
    // back until the menu opens. The retry raises no end event, so the count stays at three.
    if (battle == 3) {
      open("battle");  // a retry: the player is still in the battle
      EXPECT_FALSE(panel().activeSelf());
    }
    open("menu");
    if (panel().activeSelf()) shownAfter.push_back(battle);
    // Closes whatever is showing, so that the check before leaving the next battle starts from a
    // hidden panel.
    ads_->Skip();
  }
  EXPECT_EQ(shownAfter, (std::vector<int>{3, 6}));
  EXPECT_EQ(engine::PlayerPrefs().GetString(Veltro::BattleAdvertisements::kFinishedKey), "6");
}

}  // namespace
