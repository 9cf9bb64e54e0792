// The player services as a player meets them: the scenes from content/, touches on the drawn
// buttons, the back key, and a preferences file that later runs open again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle/game_controller_cs.h"
#include "battle/id_control_cs.h"
#include "golf/game_manager.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/ad_service.h"
#include "platform/services/game_service.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/ad_panel.h"
#include "services/achievement_unlocker.h"
#include "services/coin_manager.h"
#include "services/daily_reward_controller.h"
#include "services/rating_request.h"
#include "services/score_manager.h"
#include "services/score_reporter.h"
#include "services/shop_items.h"
#include "services/sound_manager.h"
#include "services/wall_clock.h"
#include "tests/support/game_session.h"
#include "tests/support/temp_path.h"

namespace {

using engine::GameObject;

// The fixed time the game is given, in seconds like kDay. Days reckoned from it come out the same
// whenever the tests run.
constexpr std::int64_t kNow = 1780315200;
// 86,400 seconds. The rating tests put the first start at kNow - 4 * kDay, 345,600 seconds before
// the fixed time.
constexpr std::int64_t kDay = 24 * 3600;

// Gives each test its own preferences file and a fixed clock, and lets it open the game on that
// file as often as it likes. A test writes what an earlier run left with Stored, starts the game
// with Run, then acts through Tap and Back and looks with Open, Shown and Coins. Stored values
// that matter at the start must be written before Run, and Run must come before anything that
// touches session_.
class ServicesScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the file name, so no two tests of this fixture share
    // stored coins or counts.
    prefs_ = testsupport::TempPath("scenario_" +
                                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".sqlite")
                 .string();
    // A run that broke off before TearDown may have left its file behind, and its values would be
    // read as this test's own.
    std::filesystem::remove(prefs_);
    Veltro::WallClock::Set([] { return kNow; });
  }
  void TearDown() override {
    // The game closes first, while its clock and its file are still there.
    session_.reset();
    Veltro::WallClock::Set({});
    // The quit request is static and outlives the session. Two tests end with it set, and another
    // expects it unset after answering No.
    engine::Application::ResetQuit();
    std::filesystem::remove(prefs_);
  }

  // What an earlier run left in the preferences.
  void Stored(const std::string& key, int value) { engine::Prefs(prefs_).SetInt(key, value); }
  // A literal such as "5" picks this overload, not the int one. The Prefs object lives only for
  // this statement, so it is gone before Run opens the game on the same file.
  void Stored(const std::string& key, const std::string& value) { engine::Prefs(prefs_).SetString(key, value); }

  // A new run of the game on the same preferences file.
  void Run(const std::string& scene) {
    // Closes the old game before the new one opens. Left to the assignment below, the old session
    // would go only after Open had returned, and two games would have held the same file at once.
    session_.reset();
    testsupport::SessionOptions o;
    o.scene = scene;
    o.prefs = prefs_;
    std::string error;
    session_ = testsupport::GameSession::Open(o, error);
    // ASSERT_TRUE needs a function returning void, and on failure it returns from Run alone, not
    // from the test that called it.
    ASSERT_TRUE(session_) << error;
    Frames(2);
  }
  void Frames(int n) { session_->Frames(n); }
  void Seconds(double s) { session_->Seconds(s); }
  void Load(const std::string& scene) {
    engine::Engine::Get().LoadScene(scene);
    Frames(3);
  }

  // Throws instead of returning null, so a wrong path fails the test with that path in the
  // message. Panels that are closed must be found too, since Open answers false for them.
  static GameObject& At(const std::string& path) {
    GameObject* o = GameObject::FindPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // True only if the object and all its parents are active, so a button in a closed panel counts
  // as not open.
  static bool Open(const std::string& path) { return At(path).activeInHierarchy(); }
  // A finger on the middle of what is drawn there.
  void Tap(const std::string& path) {
    ASSERT_TRUE(Open(path)) << path << " is not on the screen";
    // The touch goes to a point on the screen, not to the object itself, so whatever lies above
    // may take it. The tests of dialogs that hold back the menu depend on this.
    const engine::Vector2 at = At(path).GetComponent<engine::RectTransform>()->ScreenRect().center();
    engine::CurrentInput().TouchBegin(0, at);
    // One frame with the finger down lets the game see the press before the release. The two
    // frames after the release give the button's action time to show.
    Frames(1);
    engine::CurrentInput().TouchEnd(0);
    Frames(2);
  }
  // Down for one frame and up for the next, so that two calls in a row are two separate presses.
  void Back() {
    engine::CurrentInput().SetKey("Escape", true);
    Frames(1);
    engine::CurrentInput().SetKey("Escape", false);
    Frames(1);
  }
  static int Coins() { return Veltro::CoinManager::Instance()->Coins(); }
  static std::string Shown(const std::string& path) { return At(path).GetComponent<engine::Text>()->text; }

  // A golf game from the start screen to its game-over screen.
  void PlayGolfToTheEnd() {
    if (Open("/Canvas/PlayBtn")) Tap("/Canvas/PlayBtn");  // a restart goes straight to play
    Seconds(1);
    // Ends the game directly instead of playing the ball until it is lost. The wait after it lets
    // the game-over screen appear.
    golf::GameManager::Instance()->GameOver();
    Seconds(1.5);
    ASSERT_TRUE(Open("/Canvas/RestartBtn"));
  }

  std::string prefs_;
  // Null until Run has opened a game. Frames and Seconds use it unchecked.
  std::unique_ptr<testsupport::GameSession> session_;
};

TEST_F(ServicesScenario, ShopTakesThePriceOnceRefusesWhatTheBalanceCannotCoverAndTheNextGamesWearTheChoice) {
  Stored(Veltro::CoinManager::kCoinsKey, 200);
  Run("menu");
  Tap("/Canvas/Main/ShopButton");
  ASSERT_TRUE(Open("/Canvas/Shop/Panel"));
  EXPECT_EQ(Shown("/Canvas/Shop/Panel/Balance"), "Coins: 200");
  EXPECT_EQ(Shown("/Canvas/Shop/Panel/Balls/Ball3/Name"), "Lime");
  Tap("/Canvas/Shop/Panel/Balls/Ball3");  // Lime, 60
  Tap("/Canvas/Shop/Panel/Balls/Ball3");  // owned: chosen again for nothing
  // 200 - 60 = 140. Had the second tap been charged as well, 80 would be left.
  EXPECT_EQ(Coins(), 140);
  EXPECT_EQ(Shown("/Canvas/Shop/Panel/Balls/Ball3/Price"), "IN USE");
  Tap("/Canvas/Shop/Panel/Paints/Paint2");  // Desert, 80
  // 140 - 80 = 60, which is less than the 150 asked for Ruby below.
  EXPECT_EQ(Coins(), 60);
  Tap("/Canvas/Shop/Panel/Balls/Ball5");  // Ruby, 150: refused
  EXPECT_EQ(Coins(), 60);
  EXPECT_EQ(Shown("/Canvas/Shop/Panel/Message"), "Not enough coins for Ruby: it costs 150.");
  // A refusal changes nothing: Ruby still shows its price, and Lime stays the ball in use.
  EXPECT_EQ(Shown("/Canvas/Shop/Panel/Balls/Ball5/Price"), "150 coins");
  EXPECT_EQ(Shown("/Canvas/Shop/Panel/Balls/Ball3/Price"), "IN USE");
  Tap("/Canvas/Shop/Panel/Close");
  EXPECT_FALSE(Open("/Canvas/Shop/Panel"));

  // The colours to expect come from the shop's own items, so a changed colour there needs no
  // change here.
  const Veltro::ShopItem& lime = *Veltro::FindShopItem("ball_lime");
  const Veltro::ShopItem& desert = *Veltro::FindShopItem("paint_desert");
  Tap("/Canvas/Main/Golf");
  Frames(3);
  ASSERT_EQ(engine::Engine::Get().activeSceneName(), "golf");
  EXPECT_EQ(At("/Ball").GetComponent<engine::SpriteRenderer>()->color, lime.color);

  Back();  // no panel open: back to the menu
  Frames(2);
  ASSERT_EQ(engine::Engine::Get().activeSceneName(), "menu");
  Tap("/Canvas/Main/Battle");
  Frames(30);
  ASSERT_EQ(engine::Engine::Get().activeSceneName(), "battle");
  // Counts the MainBody renderers in the desert colour, the player's tank apart from the rest.
  // Each comparison adds 1 or 0.
  int painted = 0, others = 0;
  for (battle::ID_Control_CS* tank : engine::FindObjectsOfType<battle::ID_Control_CS>()) {
    std::vector<engine::Renderer*> renderers;
    tank->gameObject().GetComponentsInChildren(renderers);
    for (engine::Renderer* r : renderers)
      if (r->gameObject().name() == "MainBody") (tank->isPlayer ? painted : others) += r->material()->color() == desert.color;
  }
  EXPECT_EQ(painted, 1);
  // The paint belongs to the player alone; no other tank may wear it.
  EXPECT_EQ(others, 0);

  // Stored: a later run still has both, and the coins left.
  Run("golf");
  // Run closed the game that made the purchase, so the colour and the 60 coins can only come from
  // the file.
  EXPECT_EQ(At("/Ball").GetComponent<engine::SpriteRenderer>()->color, lime.color);
  EXPECT_EQ(Coins(), 60);
}

TEST_F(ServicesScenario, TheMenuStartsThePlayerServicesAndTheBattleStillHasThem) {
  Stored("GameService.Score.High Score", "1200");  // the board's record of this player
  Run("menu");
  Tap("/Canvas/Main/Battle");
  Frames(10);
  ASSERT_EQ(engine::Engine::Get().activeSceneName(), "battle");
  EXPECT_TRUE(Veltro::ScoreManager::Instance());
  EXPECT_TRUE(Veltro::CoinManager::Instance());
  EXPECT_TRUE(Veltro::DailyRewardController::Instance());
  EXPECT_TRUE(Veltro::SoundManager::Instance());
  EXPECT_TRUE(Veltro::ScoreReporter::Instance());
  EXPECT_TRUE(Veltro::RatingRequest::Instance());
  ASSERT_TRUE(Veltro::AchievementUnlocker::Instance());
  // Looks for a step at a score of 5 anywhere in the list, whatever its position.
  const auto& ladder = Veltro::AchievementUnlocker::Instance()->achievements;
  EXPECT_TRUE(std::any_of(ladder.begin(), ladder.end(), [](const auto& a) { return a.scoreToUnlock == 5; }));
  // The player signs in once the first scene listens: the reporter then loads the board's score.
  engine::CurrentGameService().SignIn();
  Frames(1);
  // The test stored the score only under the game service's key, so finding it under the
  // reporter's key shows that it was carried over from the board.
  EXPECT_EQ(engine::PlayerPrefs().GetString(Veltro::ScoreReporter::kScoreKey), "1200");
}

TEST_F(ServicesScenario, BackKeyAsksBeforeLeavingTheMenuAndLeavesGolfPanelByPanel) {
  Run("menu");
  Back();
  ASSERT_TRUE(Open("/Canvas/ExitDialog/Dialog"));
  EXPECT_EQ(Shown("/Canvas/ExitDialog/Dialog/Heading"), "Exit Game");
  EXPECT_EQ(Shown("/Canvas/ExitDialog/Dialog/Body"), "Are you sure you want to exit?");
  Tap("/Canvas/ExitDialog/Dialog/No");
  EXPECT_FALSE(Open("/Canvas/ExitDialog/Dialog"));
  EXPECT_FALSE(engine::Application::quitRequested());
  // A popup open: the back key closes it, not the game; from the settings it goes back to the main panel.
  Tap("/Canvas/Main/ShopButton");
  Back();
  EXPECT_FALSE(Open("/Canvas/Shop/Panel"));
  EXPECT_FALSE(Open("/Canvas/ExitDialog/Dialog"));
  Tap("/Canvas/Main/Settings");
  Back();
  EXPECT_TRUE(Open("/Canvas/Main"));
  EXPECT_FALSE(Open("/Canvas/Settings"));
  EXPECT_FALSE(Open("/Canvas/ExitDialog/Dialog"));

  Tap("/Canvas/Main/Golf");
  Frames(3);
  ASSERT_EQ(engine::Engine::Get().activeSceneName(), "golf");
  Tap("/Canvas/PlayBtn");
  Frames(5);
  EXPECT_EQ(Veltro::SoundManager::Instance()->musicState, Veltro::PlayingState::Playing);
  golf::GameManager::Instance()->GameOver();
  Seconds(1.5);
  Tap("/Canvas/MenuButtons/SettingsBtn");
  ASSERT_TRUE(Open("/Canvas/SettingsUI"));
  Back();  // the settings, opened last
  // One press closes one panel: the settings go, golf stays. With nothing left open, the next
  // press leaves for the menu.
  EXPECT_FALSE(Open("/Canvas/SettingsUI"));
  EXPECT_EQ(engine::Engine::Get().activeSceneName(), "golf");
  EXPECT_FALSE(Open("/Canvas/ShareUI")) << "nothing captured headless: no share panel to close";
  Back();
  Frames(2);
  ASSERT_EQ(engine::Engine::Get().activeSceneName(), "menu");
  EXPECT_EQ(Veltro::SoundManager::Instance()->musicState, Veltro::PlayingState::Stopped);

  Back();
  Tap("/Canvas/ExitDialog/Dialog/Yes");
  EXPECT_TRUE(engine::Application::quitRequested());
}

// A mouse-only player leaves golf by its MENU button, as the back key would, from the start and the game-over screen.
TEST_F(ServicesScenario, GolfsMenuButtonStopsTheMusicAndOpensTheMenuFromTheStartAndGameOverScreens) {
  // The first pass leaves from the start screen, the second after a finished game. The value of
  // played in the messages tells which one failed.
  for (const bool played : {false, true}) {
    Run("golf");
    if (played) {
      Tap("/Canvas/PlayBtn");
      Frames(5);
      EXPECT_FALSE(Open("/Canvas/Header/MenuBtn")) << "in play the END button stands there";
      EXPECT_EQ(Veltro::SoundManager::Instance()->musicState, Veltro::PlayingState::Playing);
      golf::GameManager::Instance()->GameOver();
      Seconds(1.5);
    }
    Tap("/Canvas/Header/MenuBtn");
    Frames(2);
    ASSERT_EQ(engine::Engine::Get().activeSceneName(), "menu") << played;
    EXPECT_EQ(Veltro::SoundManager::Instance()->musicState, Veltro::PlayingState::Stopped) << played;
  }
}

TEST_F(ServicesScenario, TheExitDialogIsAnsweredBeforeTheMenuBesideItTakesATouch) {
  Run("menu");
  Back();
  ASSERT_TRUE(Open("/Canvas/ExitDialog/Dialog"));
  // Tap's own check passes because the button is still active under the open dialog. The touch
  // reaches the screen, and the shop must stay closed all the same.
  Tap("/Canvas/Main/ShopButton");  // drawn below the dialog, not covered by it
  EXPECT_FALSE(Open("/Canvas/Shop/Panel"));
  EXPECT_TRUE(Open("/Canvas/ExitDialog/Dialog"));
  Tap("/Canvas/ExitDialog/Dialog/No");
  // The same tap works once the dialog is answered, so it was the dialog that held it back.
  Tap("/Canvas/Main/ShopButton");
  EXPECT_TRUE(Open("/Canvas/Shop/Panel"));
}

TEST_F(ServicesScenario, EnterAnswersTheNewestDialogWithItsDefaultButton) {
  // Return down for a frame and up for a frame, as Back does with Escape.
  const auto enter = [&] {
    engine::CurrentInput().SetKey("Return", true);
    Frames(1);
    engine::CurrentInput().SetKey("Return", false);
    Frames(1);
  };
  // Due at the menu's start: the rating request, whose default is to rate.
  Stored(Veltro::RatingRequest::kFirstStartKey, std::to_string(kNow - 4 * kDay));
  Stored(Veltro::RatingRequest::kGamesKey, "5");
  Run("menu");
  ASSERT_TRUE(Open("/Canvas/RatingPopup/Panel"));
  enter();
  EXPECT_FALSE(Open("/Canvas/RatingPopup/Panel"));
  EXPECT_EQ(engine::PlayerPrefs().GetString(Veltro::RatingRequest::kNeverKey), "1") << "rated: never asked again";
  EXPECT_FALSE(Open("/Canvas/ExitDialog/Dialog")) << "one Enter, one answer";

  // None of these panels asks a question, so Enter must close each of them and leave the main
  // panel open.
  for (const auto& [button, panel] : {std::pair{"/Canvas/Main/ShopButton", "/Canvas/Shop/Panel"},
                                      std::pair{"/Canvas/Main/ScoresButton", "/Canvas/LeaderboardUI"},
                                      std::pair{"/Canvas/Main/AwardsButton", "/Canvas/AchievementsUI"}}) {
    Tap(button);
    ASSERT_TRUE(Open(panel));
    enter();
    EXPECT_FALSE(Open(panel)) << "closed as its Close button does";
    EXPECT_TRUE(Open("/Canvas/Main"));
  }

  enter();  // nothing open: Enter does nothing of a dialog's
  EXPECT_FALSE(Open("/Canvas/ExitDialog/Dialog"));
  EXPECT_FALSE(engine::Application::quitRequested());
  Back();
  ASSERT_TRUE(Open("/Canvas/ExitDialog/Dialog"));
  enter();
  EXPECT_TRUE(engine::Application::quitRequested()) << "\"Are you sure you want to exit?\" answered Yes";
}

TEST_F(ServicesScenario, RatingPopupAppearsAtTheFifthGameAndNeverAgainAfterNever) {
  Stored(Veltro::RatingRequest::kFirstStartKey, std::to_string(kNow - 4 * kDay));
  // Counting goes on from here: the first game makes 4 and shows no popup, the second makes 5 and
  // does.
  Stored(Veltro::RatingRequest::kGamesKey, "3");
  Run("menu");
  Tap("/Canvas/Main/Golf");
  Frames(3);
  PlayGolfToTheEnd();  // the 4th
  EXPECT_FALSE(Open("/Canvas/RatingPopup/Panel"));
  Tap("/Canvas/RestartBtn");
  Seconds(0.5);
  PlayGolfToTheEnd();  // the 5th
  ASSERT_TRUE(Open("/Canvas/RatingPopup/Panel"));
  Tap("/Canvas/RatingPopup/Panel/Never");
  EXPECT_FALSE(Open("/Canvas/RatingPopup/Panel"));

  Run("menu");
  Tap("/Canvas/Main/Golf");
  Frames(3);
  PlayGolfToTheEnd();
  Back();
  Back();
  Frames(3);
  EXPECT_FALSE(Open("/Canvas/RatingPopup/Panel"));
  // 3 stored, 2 in the first run and 1 in this one make 6. Games are still counted after Never,
  // though the popup stays away.
  EXPECT_EQ(Veltro::RatingRequest::Instance()->gamesFinished(), 6);
}

TEST_F(ServicesScenario, InterstitialOnLeavingTheThirdFinishedBattleOnly) {
  Run("menu");
  for (int battle = 1; battle <= 3; ++battle) {
    SCOPED_TRACE(battle);
    Tap("/Canvas/Main/Battle");
    Frames(10);
    ASSERT_EQ(engine::Engine::Get().activeSceneName(), "battle");
    engine::FindObjectOfType<battle::Game_Controller_CS>()->Update_KillCount(false, 100);  // the mission ends
    Seconds(1);
    // The mission is over but the battle has not been left, so no advertisement may show yet, not
    // even in the third round.
    EXPECT_FALSE(Open("/AdPanel/Panel"));
    engine::FindObjectOfType<battle::Game_Controller_CS>()->Pause();
    Tap("/Pause_Canvas/Menu_Button");
    Seconds(1.5);
    ASSERT_EQ(engine::Engine::Get().activeSceneName(), "menu");
    // Closed after battles 1 and 2, open after battle 3.
    EXPECT_EQ(Open("/AdPanel/Panel"), battle == 3);
  }
  // Counted down in real time, over the menu, and skipped by its button.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  Seconds(1);
  Tap("/AdPanel/Panel/Box/Skip");
  EXPECT_FALSE(Open("/AdPanel/Panel"));
}

TEST_F(ServicesScenario, RewardedAdvertisementClosedEarlyPaysNothingAndPlayedToTheEndPaysOnce) {
  Run("golf");
  const int before = Coins();
  // Others may be listening already, so the checks below compare with this count, not with zero.
  const std::size_t handlers = engine::AdService::RewardedAdCompleted.handlerCount();
  PlayGolfToTheEnd();
  ASSERT_TRUE(Open("/Canvas/RewardedAdBtn"));
  Tap("/Canvas/RewardedAdBtn");
  ASSERT_TRUE(Open("/AdPanel/Panel"));
  Seconds(2);
  // Skipped after 2 seconds, before the end: no coins and no reward screen.
  Tap("/AdPanel/Panel/Box/Skip");
  EXPECT_EQ(Coins(), before);
  EXPECT_FALSE(Open("/Canvas/RewardUI"));

  Tap("/Canvas/RewardedAdBtn");  // offered again: still one handler
  // The first offer was closed early. Had its handler stayed, the count would be two higher here
  // and the reward could be paid twice.
  EXPECT_EQ(engine::AdService::RewardedAdCompleted.handlerCount(), handlers + 1);
  Seconds(6);
  EXPECT_EQ(Coins(), before + 30);
  EXPECT_TRUE(Open("/Canvas/RewardUI"));
  EXPECT_EQ(Shown("/Canvas/RewardUI/Caption"), "AD REWARD");
  EXPECT_FALSE(Open("/Canvas/RewardedAdBtn"));
  EXPECT_EQ(engine::AdService::RewardedAdCompleted.handlerCount(), handlers);
  // Waits as long again to show that nothing more is paid: the balance stays at 30 above the
  // start.
  Seconds(6);
  EXPECT_EQ(Coins(), before + 30);

  // Offline: no offer.
  Veltro::AdPanel::Instance()->online = false;
  Tap("/Canvas/RestartBtn");
  Seconds(0.5);
  PlayGolfToTheEnd();
  EXPECT_FALSE(Open("/Canvas/RewardedAdBtn"));
}

TEST_F(ServicesScenario, ScoresAndAwardsInTheMenuShowTheBoardsAndAchievementsTakeTheirTapsAndTheBackKeyClosesThem) {
  Stored("GameService.Score.High Score", "1200");
  Stored("GameService.Achievement.5 TANK DESTROYED", 1);
  Run("menu");
  Tap("/Canvas/Main/ScoresButton");
  ASSERT_TRUE(Open("/Canvas/LeaderboardUI"));
  // The stored 1200 appears on its board, and a board without a score says so instead of showing a
  // number.
  EXPECT_EQ(Shown("/Canvas/LeaderboardUI/List"), "High Score: 1200\nGolf Best: no score yet\n");
  Tap("/Canvas/Main/ShopButton");  // beside the board: it takes the tap
  EXPECT_FALSE(Open("/Canvas/Shop/Panel"));
  Back();
  EXPECT_FALSE(Open("/Canvas/LeaderboardUI"));
  EXPECT_FALSE(Open("/Canvas/ExitDialog/Dialog")) << "the back key closed the screen, it did not ask to exit";
  Tap("/Canvas/Main/AwardsButton");
  ASSERT_TRUE(Open("/Canvas/AchievementsUI"));
  // Searching backwards from position 0 can match only at the very start, so 0 means the list
  // begins with the unlocked achievement. Otherwise the result is npos.
  EXPECT_EQ(Shown("/Canvas/AchievementsUI/List").rfind("5 TANK DESTROYED  -  UNLOCKED\n", 0), 0u);
  Tap("/Canvas/Main/ScoresButton");
  // The awards screen holds back the menu's buttons just as the scores screen did.
  EXPECT_FALSE(Open("/Canvas/LeaderboardUI"));
  Tap("/Canvas/AchievementsUI/Close");
  EXPECT_FALSE(Open("/Canvas/AchievementsUI"));
}

}  // namespace
