// The golf screen as a player meets it: its numbers labelled, END only while a game is on, a
// game-over panel that says so with the final numbers, panels that take their touches, and the
// leaderboard and achievements screens behind SCORES and AWARDS.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "golf/background_generator.h"
#include "golf/game_manager.h"
#include "golf/player_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/frame_recorder.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "services/share_panel.h"
#include "services/coin_manager.h"
#include "services/score_manager.h"
#include "tests/support/golf_fixture.h"
#include "tests/support/temp_path.h"

namespace {

using golftest::GolfScene;
using Veltro::GameState;

// The path must name an existing object, because the result is dereferenced unchecked. Hidden
// objects have to be found too: the tests ask about panels that are not up.
engine::GameObject& ScreenAt(const char* path) { return *engine::GameObject::FindPath(path); }
// Returns a reference to the live text, so a caller that keeps it sees later changes to the label,
// not a snapshot.
const std::string& ScreenText(const char* path) { return ScreenAt(path).GetComponent<engine::Text>()->text; }
// Asks about the whole chain of parents, so a label that is itself active under a hidden box
// counts as not shown.
bool ScreenShown(const char* path) { return ScreenAt(path).activeInHierarchy(); }
engine::Vector2 ScreenCentre(const char* path) { return ScreenAt(path).GetComponent<engine::RectTransform>()->ScreenRect().center(); }

// Fixed touch points in screen coordinates. Tapping one works whether or not its button is up,
// which lets a test tap where a hidden button would be.
constexpr engine::Vector2 kEndButton{1200, 610}, kSettings{190, 100}, kScores{370, 100}, kAwards{550, 100};

// Holds the key for one frame and releases it for another, so the press is seen once and the next
// call is a fresh press. The frame stepper comes in as a callback because Frames belongs to the
// fixture.
void PressBack(const std::function<void(int)>& frames) {
  engine::CurrentInput().SetKey("Escape", true);
  frames(1);
  engine::CurrentInput().SetKey("Escape", false);
  frames(1);
}

TEST_F(GolfScene, TheScreenLabelsItsNumbersOffersEndOnlyInPlayAndSaysWhenTheGameIsOver) {
  Load();
  EXPECT_FALSE(ScreenShown("/Canvas/Header/EndBtn")) << "nothing to end on the start screen";
  // Taps the place where END would be. The state staying at Prepare shows that the hidden button
  // takes no touch.
  Tap(kEndButton);
  EXPECT_EQ(manager().GameState(), GameState::Prepare);
  Veltro::CoinManager::Instance()->AddCoins(25);
  Frames(1);
  EXPECT_EQ(ScreenText("/Canvas/Header/Coins"), "COINS 25");
  EXPECT_EQ(ScreenText("/Canvas/Header/BestScore/Label"), "BEST");

  PressPlay();
  ASSERT_EQ(manager().GameState(), GameState::Playing);
  EXPECT_TRUE(ScreenShown("/Canvas/Header/EndBtn"));
  for (const char* label : {"/Canvas/Header/Score/Label", "/Canvas/Header/StrokeBox/Label", "/Canvas/Header/BestScore/Label"})
    EXPECT_TRUE(ScreenShown(label)) << label;
  EXPECT_EQ(ScreenText("/Canvas/Header/Score/Label"), "HOLES IN TOTAL");
  EXPECT_EQ(ScreenText("/Canvas/Header/StrokeBox/Label"), "STROKES");

  StillAir();
  ASSERT_TRUE(WaitForShot());
  ShootIntoHole(2);
  ASSERT_TRUE(RunUntil([] { return Veltro::ScoreManager::Instance()->Score() == 1; }, 6));
  Tap(kEndButton);
  ASSERT_EQ(manager().GameState(), GameState::GameOver);
  // The state changes on the tap but the panel follows later, hence the bounded wait instead of a
  // direct check.
  ASSERT_TRUE(RunUntil([] { return ScreenShown("/Canvas/GameOverUI"); }, 1.5));
  // The panel counts as shown while it is still moving, so the position check below needs these
  // extra frames.
  Frames(20);  // slid into place
  EXPECT_FALSE(ScreenShown("/Canvas/Header/EndBtn"));
  EXPECT_EQ(ScreenText("/Canvas/GameOverUI/Caption"), "GAME OVER");
  // The prefs start without a stored total here, so one hole makes the game's count, the total and
  // the best all 1.
  EXPECT_EQ(ScreenText("/Canvas/GameOverUI/Final"), "Holes this game: 1\nHoles in total: 1    Best: 1");
  EXPECT_LT(ScreenCentre("/Canvas/GameOverUI").y, 720) << "on screen once in";
  EXPECT_FALSE(ScreenShown("/Canvas/ShareUI")) << "nothing was captured without a window: no half-empty panel";

  PressPlay();  // RESTART in its place: a new game's screen hides the panel again
  ASSERT_TRUE(RunUntil([&] { return manager().GameState() == GameState::Playing; }, 2));
  EXPECT_FALSE(ScreenShown("/Canvas/GameOverUI"));
}

TEST_F(GolfScene, HolesInTotalShowsTheStoredTotalFromTheFirstFrameOfEveryGame) {
  // Has to be stored before Load, so that the scene starts with a total of 4 already behind it.
  engine::PlayerPrefs().SetString(Veltro::ScoreManager::kScoreKey, "4");
  Load();
  PressPlay();
  Frames(1);
  EXPECT_EQ(ScreenText("/Canvas/Header/Score"), "4") << "four holes played before this game";
  StillAir();
  ASSERT_TRUE(WaitForShot());
  ShootIntoHole(2);
  // Waits for a change from 4 rather than for 5, so a wrong step, say to 6, shows up as a clear
  // mismatch on the next line and not as a timeout.
  ASSERT_TRUE(RunUntil([] { return ScreenText("/Canvas/Header/Score") != "4"; }, 6));
  EXPECT_EQ(ScreenText("/Canvas/Header/Score"), "5");

  Tap(kEndButton);
  ASSERT_TRUE(RunUntil([] { return ScreenShown("/Canvas/GameOverUI"); }, 1.5));
  PressPlay();  // RESTART: the next game opens on the same total
  ASSERT_TRUE(RunUntil([&] { return manager().GameState() == GameState::Playing; }, 2));
  Frames(1);
  EXPECT_EQ(ScreenText("/Canvas/Header/Score"), "5");
}

// Contrast as screens are judged for reading: relative luminance of the sRGB colour.
float ScreenLuminance(engine::Color c) {
  // Undoes the sRGB curve, which is linear near black and a power above that. The weights below
  // work on linear light, so the raw channel values would misjudge mid tones.
  const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
// The lighter colour goes on top, so the order of the arguments does not matter. White on black
// gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
float ScreenContrast(engine::Color a, engine::Color b) {
  const float la = ScreenLuminance(a), lb = ScreenLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Alpha 1 gives the top colour and alpha 0 leaves the one below. Contrast has to be taken from
// this blend, since a faint text is seen mixed with the sky.
engine::Color Over(engine::Color top, float alpha, engine::Color below) { return engine::Color::Lerp(below, top, alpha); }

TEST_F(GolfScene, TextsDrawnStraightOverTheSkyReadOnEveryTheme) {
  Load();
  const auto* themes = engine::FindObjectOfType<golf::BackgroundGenerator>();
  ASSERT_NE(themes, nullptr);
  int checked = 0;
  // The true asks for inactive texts as well, because the title and the new-best line are not on
  // screen at the same time as the header's numbers.
  for (engine::Text* text : engine::FindObjectsOfType<engine::Text>(true)) {
    if (text->gameObject().GetComponentInParent<engine::Image>()) continue;  // on a panel or a button
    ++checked;
    const auto* edge = text->gameObject().GetComponent<engine::Outline>();
    // Each theme has two sky colours and a text may lie over either, so it has to read on both.
    for (const golf::BackgroundType& theme : themes->backgr)
      for (const engine::Color sky : {theme.skyColor, theme.skyColor2}) {
        const engine::Color drawn = Over(text->color, text->color.a, sky);
        // A text that reaches 3 to 1 by itself needs no outline. Otherwise it must have one, and
        // must stand out by the same ratio from that outline as blended over the sky.
        if (ScreenContrast(drawn, sky) >= 3) continue;
        ASSERT_NE(edge, nullptr) << text->gameObject().name() << " on the " << theme.name << " sky";
        // With useGraphicAlpha the outline fades along with its text: an outline of 0.5 on a text
        // of 0.8 is drawn at 0.4.
        const float edgeAlpha = edge->effectColor.a * (edge->useGraphicAlpha ? text->color.a : 1);
        EXPECT_GE(ScreenContrast(drawn, Over(edge->effectColor, edgeAlpha, sky)), 3)
            << text->gameObject().name() << " on the " << theme.name << " sky";
      }
  }
  // Guards against a pass that checked nothing, for instance if the filter above came to skip
  // every text.
  EXPECT_GE(checked, 9) << "the header's numbers and labels, the title and the new-best line";
}

TEST_F(GolfScene, ANewPlayerIsToldHowToShootUntilTheFirstStrokeWhichMayStartOnTheHint) {
  Load();
  EXPECT_FALSE(ScreenShown("/Canvas/ShotHint")) << "not on the start screen";
  PressPlay();
  Frames(1);
  ASSERT_TRUE(ScreenShown("/Canvas/ShotHint"));
  StillAir();
  ASSERT_TRUE(WaitForShot());
  // Read before the drag, while the hint is still up.
  const engine::Vector2 on = ScreenCentre("/Canvas/ShotHint");
  Drag(on, on + engine::Vector2{-150, -120});
  Frames(2);
  // The count goes down from 5, so 4 means exactly one stroke was taken and the hint did not
  // swallow the touch.
  EXPECT_EQ(ball().hitcount, 4) << "the drag on the hint shot";
  EXPECT_FALSE(ScreenShown("/Canvas/ShotHint"));
}

TEST_F(GolfScene, APlayerWithHolesBehindThemIsNotToldHowToShoot) {
  // A stored total is enough to mark an experienced player: the hint stays away although no stroke
  // has been made in this run.
  engine::PlayerPrefs().SetString(Veltro::ScoreManager::kScoreKey, "2");
  Load();
  PressPlay();
  Frames(2);
  EXPECT_FALSE(ScreenShown("/Canvas/ShotHint"));
}

TEST_F(GolfScene, RateAndTheSocialButtonsSayWhereTheirPageIsForAFewSeconds) {
  Load();
  struct Case {
    engine::Vector2 button;
    const char* line;
  };
  // The cases run back to back without waiting for the notice to go, so each tap must also replace
  // the line left by the one before.
  for (const Case& c : {Case{{910, 100}, "The rating page is at https://play.google.com/store/apps/details?id=com.veltro.game"},
                        Case{{1040, 100}, "The Twitter page is at https://twitter.com/veltrogames"},
                        Case{{1140, 100}, "The Facebook page is at https://www.facebook.com/veltrogames"}}) {
    Tap(c.button);
    ASSERT_TRUE(ScreenShown("/Canvas/LinkNotice")) << c.line;
    EXPECT_EQ(ScreenText("/Canvas/LinkNotice"), c.line);
  }
  // Times the last notice alone. The earlier ones were overwritten while still showing.
  EXPECT_TRUE(RunUntil([] { return !ScreenShown("/Canvas/LinkNotice"); }, 4.5)) << "gone after its seconds";
}

TEST_F(GolfScene, PanelsAreOpaqueAndTakeTheirTouchesSoNoTapReachesTheBall) {
  Load();
  PressPlay();
  StillAir();
  ASSERT_TRUE(WaitForShot());
  // Panels are switched on directly instead of being reached through play, and off again at the
  // end of each round, so each one is tested without another lying over it.
  for (const char* panel : {"/Canvas/SettingsUI", "/Canvas/RewardUI", "/Canvas/ShareUI", "/Canvas/GameOverUI",
                            "/Canvas/LeaderboardUI", "/Canvas/AchievementsUI"}) {
    ScreenAt(panel).SetActive(true);
    // The backing's alpha is animated, so checking it on the first frame would read a half-faded
    // panel.
    Frames(10);  // faded in
    const auto* backing = ScreenAt(panel).GetComponent<engine::Image>();
    ASSERT_NE(backing, nullptr) << panel;
    EXPECT_GE(backing->color.a, 0.9f) << panel;
    EXPECT_TRUE(backing->raycastTarget) << panel;
    // A shot's drag that starts on the panel, away from its buttons, throws nothing.
    const engine::Rect r = ScreenAt(panel).GetComponent<engine::RectTransform>()->ScreenRect();
    // Eight units inside the corner: on the panel, but clear of the buttons further in.
    const engine::Vector2 from{r.x + 8, r.y + 8};
    EXPECT_NE(engine::UISystem::HitTest(from), nullptr) << panel;
    Drag(from, from + engine::Vector2{-200, -120});
    Frames(5);
    // Five is the count before a stroke. Checking it inside the loop lets the message name the
    // panel that let the drag through.
    EXPECT_EQ(ball().hitcount, 5) << panel;
    ScreenAt(panel).SetActive(false);
  }
}

TEST_F(GolfScene, SettingsOpenedAtGameOverLieOverTheGameOverButtons) {
  Load();
  PressPlay();
  Tap(kEndButton);
  ASSERT_TRUE(RunUntil([] { return ScreenShown("/Canvas/GameOverUI"); }, 1.5));
  Tap(kSettings);
  ASSERT_TRUE(ScreenShown("/Canvas/SettingsUI"));
  const engine::Rect panel = ScreenAt("/Canvas/SettingsUI").GetComponent<engine::RectTransform>()->ScreenRect();
  int covered = 0;
  for (const char* button : {"/Canvas/ShopBtn", "/Canvas/RewardedAdBtn", "/Canvas/RestartBtn"}) {
    // Which buttons are up at game over can vary, so hidden ones are skipped and the count at the
    // end makes sure enough were tested.
    if (!ScreenShown(button)) continue;
    const engine::Rect r = ScreenAt(button).GetComponent<engine::RectTransform>()->ScreenRect();
    // A point of the button inside the panel: the panel, drawn over it, takes the tap.
    const engine::Vector2 inside{std::clamp(r.center().x, panel.xMin() + 4, panel.xMax() - 4),
                                 std::clamp(r.center().y, panel.yMin() + 4, panel.yMax() - 4)};
    // Clamping can push the point off the button. With a panel from x 100 to 500, a button from
    // 450 to 700 is tested at 496, while one from 560 to 700 does not reach that point and is
    // skipped.
    if (!r.Contains(inside)) continue;
    ++covered;
    const engine::Component* hit = engine::UISystem::HitTest(inside);
    ASSERT_NE(hit, nullptr) << button;
    // The hit may be the panel's backing or something inside it, so the check is for membership of
    // the panel's tree, not for one component.
    EXPECT_TRUE(hit->transform().IsChildOf(&ScreenAt("/Canvas/SettingsUI").transform())) << button;
  }
  EXPECT_GE(covered, 2) << "SHOP and RESTART reach under the panel";
}

TEST_F(GolfScene, ScoresAndAwardsOpenTheServiceScreensAndTheBackKeyClosesThem) {
  Load();
  Tap(kScores);
  ASSERT_TRUE(ScreenShown("/Canvas/LeaderboardUI"));
  // Bound by reference to the label's own text, so it is read here while the leaderboard is open.
  const std::string& boards = ScreenText("/Canvas/LeaderboardUI/List");
  EXPECT_NE(boards.find("High Score: "), std::string::npos) << boards;
  EXPECT_NE(boards.find("Golf Best: "), std::string::npos) << boards;
  PressBack([this](int n) { Frames(n); });
  EXPECT_FALSE(ScreenShown("/Canvas/LeaderboardUI"));

  Tap(kAwards);
  ASSERT_TRUE(ScreenShown("/Canvas/AchievementsUI"));
  // Searching backwards from position 0 can match at the very start alone, which makes this a
  // prefix test. The number of pages is left open.
  EXPECT_EQ(ScreenText("/Canvas/AchievementsUI/Page").rfind("1 / ", 0), 0u);
  EXPECT_NE(ScreenText("/Canvas/AchievementsUI/List").find("50000 SCORE  -  locked"), std::string::npos);
  Tap(ScreenCentre("/Canvas/AchievementsUI/NextBtn"));
  EXPECT_EQ(ScreenText("/Canvas/AchievementsUI/Page").rfind("2 / ", 0), 0u);
  PressBack([this](int n) { Frames(n); });
  EXPECT_FALSE(ScreenShown("/Canvas/AchievementsUI"));
  // A scene change may take effect a frame later than the key, so a wrongly triggered exit gets
  // time to show.
  Frames(2);
  EXPECT_EQ(engine_->activeSceneName(), "golf") << "closing a panel stays in the game";
}

// What the window would record: a frame of one colour every frame of play.
struct FedRecorder {
  engine::FrameRecorder recorder;
  // Registers the recorder for the whole process, so this object must exist before Load for the
  // scene to find it. The destructor clears the pointer before the recorder dies.
  FedRecorder() { engine::SetFrameRecorder(&recorder); }
  ~FedRecorder() { engine::SetFrameRecorder(nullptr); }
  void Feed() {
    const double now = engine::Time::unscaledTimeAsDouble();
    // Builds the picture only when the recorder is due one: 640 * 360 * 4 bytes is about 0.9 MB,
    // too much to fill on each of the 420 frames.
    if (recorder.WantsFrame(now)) recorder.Add({640, 360, std::vector<std::uint8_t>(640 * 360 * 4, 128)}, now);
  }
};

TEST_F(GolfScene, AtTheEndTheLastSecondsAreSavedAsAPictureAndAClipAndThePanelSaysWhere) {
  const auto dir = testsupport::TempPath("share_test");
  struct Case {
    const char* what;
    std::string pictures;
    bool saved;
  };
  // Nothing can be created under /proc, even by root, so the second case fails the same way
  // whoever runs the test.
  for (const Case& c : {Case{"pictures folder", (dir / "Pictures").string(), true},
                        Case{"a folder that cannot be made", "/proc/veltro/Pictures", false}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir);
    // Set before Load so that the folder is in place for the whole game. The last argument
    // overwrites the value left by the previous case.
    setenv("XDG_PICTURES_DIR", c.pictures.c_str(), 1);
    // Made anew in each round, so the second case starts without frames from the first.
    FedRecorder window;
    Load();
    ASSERT_TRUE(window.recorder.recording()) << "the golf screen records";
    PressPlay();
    // Two seconds more than the clip keeps, so the size check below also shows that old frames are
    // dropped: 50 remain, where all seven seconds would give 70.
    for (int i = 0; i < 60 * 7; ++i) {  // seven seconds of play
      Frames(1);
      window.Feed();
    }
    Tap(kEndButton);
    ASSERT_TRUE(RunUntil([] { return ScreenShown("/Canvas/GameOverUI"); }, 1.5));
    Frames(1);
    // Inactive objects are included because in the failing case the share panel never comes up.
    const auto* sharer = engine::FindObjectOfType<Veltro::ScreenshotSharer>(true);
    ASSERT_NE(sharer, nullptr);
    EXPECT_EQ(ScreenShown("/Canvas/ShareUI"), c.saved);
    if (c.saved) {
      ASSERT_TRUE(std::filesystem::exists(sharer->lastScreenshot));
      ASSERT_TRUE(std::filesystem::exists(sharer->lastClip));
      EXPECT_EQ(std::filesystem::path(sharer->lastClip).parent_path(), c.pictures);
      EXPECT_EQ(ScreenText("/Canvas/ShareUI/Paths"), "Saved in " + c.pictures + ":\n" +
                                                     std::filesystem::path(sharer->lastScreenshot).filename().string() +
                                                     "\n" + std::filesystem::path(sharer->lastClip).filename().string());
      EXPECT_EQ(window.recorder.clip().size(), 50u) << "five seconds at ten a second";
    } else {
      EXPECT_EQ(sharer->lastClip, "");
      EXPECT_TRUE(engine::Log::Contains("Sharing: the clip was not saved: cannot write /proc/veltro/Pictures/"));
    }
  }
  // The environment belongs to the process, so leaving the variable set would send later tests to
  // a deleted folder.
  unsetenv("XDG_PICTURES_DIR");
  std::filesystem::remove_all(dir);
}

}  // namespace
