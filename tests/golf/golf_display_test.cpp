/*
 * Loads the golf scene through the shared fixture, steers it with taps or by writing fields such
 * as the wind and the camera position, and checks what reaches the screen: arrow, backgrounds,
 * reward panel, labels. A changed field shows only after a frame has run, so most checks follow a
 * Frames call. Objects are looked up by path once the scene is loaded. The last test takes another
 * way in: it writes an altered copy of the scene to disk and loads that under its own name.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "golf/background_scroller_controller.h"
#include "golf/camera_follow.h"
#include "golf/game_manager.h"
#include "golf/ground_manager.h"
#include "golf/plane_gen.h"
#include "golf/ui_manager.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/animator.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/coin_manager.h"
#include "services/reward_screen.h"
#include "services/score_manager.h"
#include "services/wall_clock.h"
#include "tests/support/golf_fixture.h"
#include "tests/support/source_root.h"
#include "tests/support/temp_path.h"

namespace {

using golftest::GolfScene;

// The path must name an existing object, because the result is dereferenced at once. Inactive
// objects are found too, which is what lets the tests read activeSelf() on hidden panels.
engine::GameObject& ObjectAt(const char* path) { return *engine::GameObject::FindPath(path); }

TEST_F(GolfScene, WindArrowShowsStrengthAndDirection) {
  Load();
  PressPlay();  // the wind box shows while playing
  struct Row {
    float wind, bodyLength, headScale;
    const char* state;
  };
  // The body grows by 0.2 per unit of wind, whatever its sign: -3 gives 0.6 and 2 gives 0.4.
  // Negative wind points right, positive left. Still air hides the arrow by scaling body and head
  // to 0; its row follows a WindLeft row, so the state it expects may be chosen or merely kept.
  for (const Row& r : {Row{-3, 0.6f, 1, "WindRight"}, Row{2, 0.4f, 1, "WindLeft"}, Row{0, 0, 0, "WindLeft"}}) {
    SCOPED_TRACE(r.wind);
    manager().windForce = r.wind;
    Frames(1);
    EXPECT_NEAR(ObjectAt("/Canvas/Header/WindBox/Body").transform().localScale().x, r.bodyLength, 1e-5);
    EXPECT_EQ(ObjectAt("/Canvas/Header/WindBox/Head").transform().localScale().x, r.headScale);
    EXPECT_EQ(ObjectAt("/Canvas/Header/WindBox").GetComponent<engine::Animator>()->currentState(), r.state);
  }
}

TEST_F(GolfScene, BackgroundTilesLeapfrogTheCamera) {
  Load();
  auto* scroller = ObjectAt("/Backgrounds").GetComponent<golf::BackGroundScrollerController>();
  const float tile2 = ObjectAt("/Backgrounds/Tile2").transform().position().x;
  engine::Transform& cam = engine::Camera::main()->transform();
  // 121 is just past 120.9, the distance by which the leading tile is then expected to stand
  // beyond Tile2. The milestone moves on to 241.8, twice that distance, so the next leapfrog waits
  // for the camera to get there.
  cam.SetPosition({121, cam.position().y, 0});
  Frames(1);
  EXPECT_NEAR(ObjectAt("/Backgrounds/Tile0").transform().position().x, tile2 + 120.9f, 1e-3);
  EXPECT_NEAR(ObjectAt("/Backgrounds/Tile0").transform().eulerAngles().y, 180, 1e-3);
  EXPECT_NEAR(scroller->mileStone, 241.8f, 1e-3);
  EXPECT_EQ(scroller->chain.head, 0);
}

// On a phone wider than about 2.15:1 the view is wider than half a background tile: the hills still
// reach both screen edges at the start, through the pan after a hole a finger shot makes, and on
// along the course past several leapfrogs.
TEST_F(GolfScene, BackgroundTilesCoverTheViewOnEveryScreenShapeAsTheCoursePansOn) {
  struct Shape {
    int width, height;
  };
  // The aspects are about 1.78, 2.17 and 2.37, so the first view is narrower than the limit named
  // above and the other two are wider.
  for (const Shape shape : {Shape{1280, 720}, Shape{2340, 1080}, Shape{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    // Set before Load, so that the scene starts up in this shape.
    engine::Screen::SetSize(shape.width, shape.height);
    Load();
    engine::Transform& cam = engine::Camera::main()->transform();
    const float half = engine::Camera::main()->orthographicSize * engine::Camera::main()->aspect();
    float worst = -1e9f;  // > 0: a strip of the view at one edge had no hills
    // Compares the outer edges of the three tiles with the view's edges and keeps the worst result
    // of all calls. With tiles from -60 to 300 and a view from -50 to 70 the gaps are -10 and
    // -230, so worst becomes -10: covered. A view starting at -65 would give 5, a bare strip.
    const auto look = [&] {
      float from = 1e9f, to = -1e9f;
      for (const char* tile : {"/Backgrounds/Tile0", "/Backgrounds/Tile1", "/Backgrounds/Tile2"}) {
        const float centre = ObjectAt(tile).transform().position().x;
        from = std::min(from, centre - golf::BackGroundScrollerController::Range / 2);
        to = std::max(to, centre + golf::BackGroundScrollerController::Range / 2);
      }
      const float x = cam.position().x;
      worst = std::max({worst, from - (x - half), (x + half) - to});
    };
    look();
    // The button's own rectangle is asked for, since its place in pixels depends on the screen
    // shape.
    Tap(ObjectAt("/Canvas/PlayBtn").GetComponent<engine::RectTransform>()->ScreenRect().center());
    ASSERT_EQ(manager().GameState(), Veltro::GameState::Playing);
    StillAir();
    ASSERT_TRUE(WaitForShot());
    // The shot is judged by a rise over this value, because the scene is loaded once per shape and
    // the total need not start at 0.
    const int holes = Veltro::ScoreManager::Instance()->Score();
    ShootIntoHole(2);
    // look() sits inside the condition so that the view is measured during the pan as well, not
    // just at its end.
    ASSERT_TRUE(RunUntil([&] {
      look();
      return Veltro::ScoreManager::Instance()->Score() > holes && !follow().isMoving;
    }, 10));
    // Further holes pan on the same way; the camera is carried along four tiles.
    for (float x = cam.position().x; x < 4 * golf::BackGroundScrollerController::Range; x += 3) {
      // Small steps with a frame after each give the scroller time to move its tiles before the
      // camera goes on.
      cam.SetPosition({x, cam.position().y, cam.position().z});
      Frames(1);
      look();
    }
    EXPECT_LE(worst, 0) << "the view ran past the background tiles";
  }
}

TEST_F(GolfScene, CentreHeightOfUnknownPiecesIsMinusOne) {
  Load();
  Frames(6);  // the colliders are fetched 0.1 s after set-up
  auto* ground = engine::GameObject::FindWithTag("GroundGenerator")->GetComponent<golf::GroundManager>();
  // 0 and 3 lie just outside the piece numbers 1 and 2 that the golf tests use. Six frames at 30 a
  // second make 0.2 s, enough for the colliders to be there.
  EXPECT_EQ(ground->GetCenterY(0), -1);
  EXPECT_EQ(ground->GetCenterY(3), -1);
  EXPECT_NEAR(ground->GetCenterY(2), 5000, 10);
}

TEST_F(GolfScene, DailyRewardPaysOnceUntilItIsDueAgain) {
  Load();
  auto* coins = Veltro::CoinManager::Instance();
  ASSERT_NE(coins, nullptr);
  auto* ui = ObjectAt("/Canvas").GetComponent<golf::UIManager>();
  ui->GrabDailyReward();
  // The total stands for the amount paid, which holds only while the purse is empty before the
  // first reward.
  const int paid = coins->Coins();
  EXPECT_GE(paid, 20);
  EXPECT_LE(paid, 50);
  EXPECT_TRUE(ObjectAt("/Canvas/RewardUI").activeSelf());
  // The label has one character in front of the number, which substr(1) skips.
  EXPECT_EQ(ObjectAt("/Canvas/RewardUI/Amount").GetComponent<engine::Text>()->text.substr(1), std::to_string(paid));
  // The panel has to be closed before the second grab, or the last check could not tell a refused
  // reward from a panel left open.
  ui->HideRewardUI();
  EXPECT_FALSE(ObjectAt("/Canvas/RewardUI").activeSelf());
  ui->GrabDailyReward();  // not due for six hours
  EXPECT_EQ(coins->Coins(), paid);
  EXPECT_FALSE(ObjectAt("/Canvas/RewardUI").activeSelf());
}

TEST_F(GolfScene, TheGiftButtonCountsDownToTheNextGiftAndPaysWhenItIsDue) {
  std::int64_t now = 1'800'000'000;
  // The clock reads now by reference, so adding to the variable moves time on. It is set before
  // Load, so the scene sees this time from its start.
  Veltro::WallClock::Set([&now] { return now; });
  Load();
  const engine::Vector2 gift{730, 100}, collect{640, 160};
  // A reference to the label's text, so each check below reads the current string without another
  // lookup.
  const std::string& label = ObjectAt("/Canvas/MenuButtons/RewardBtn/Label").GetComponent<engine::Text>()->text;
  auto* coins = Veltro::CoinManager::Instance();
  EXPECT_EQ(label, "GIFT") << "due at once on a fresh device";
  Tap(gift);
  const int paid = coins->Coins();
  EXPECT_GT(paid, 0);
  Tap(collect);
  ASSERT_FALSE(ObjectAt("/Canvas/RewardUI").activeSelf());
  EXPECT_EQ(label, "GIFT\n6:00:00");
  // 3661 s are 1:01:01, and 6:00:00 less that leaves 4:58:59.
  now += 3661;
  Frames(1);
  EXPECT_EQ(label, "GIFT\n4:58:59");
  Tap(gift);  // not due: says so, and pays nothing
  EXPECT_EQ(coins->Coins(), paid);
  EXPECT_FALSE(ObjectAt("/Canvas/RewardUI").activeSelf());
  // Six more hours on top of the 3661 s go well past the due time.
  now += 6 * 3600;
  Frames(1);
  EXPECT_EQ(label, "GIFT");
  Tap(gift);
  EXPECT_GT(coins->Coins(), paid);
  // The clock in use refers to a local variable and must be replaced before the test returns.
  Veltro::WallClock::Set({});
}

TEST_F(GolfScene, StartScreenThenPlayingPanelsWithStrokes) {
  Load();
  EXPECT_TRUE(ObjectAt("/Canvas/Title").activeSelf());
  EXPECT_TRUE(ObjectAt("/Canvas/PlayBtn").activeSelf());
  EXPECT_FALSE(ObjectAt("/Canvas/Header/StrokeBox").activeSelf());
  // The counter reads 0 while its box is still hidden; the 5 strokes appear only once play has
  // begun.
  EXPECT_EQ(ObjectAt("/Canvas/Header/StrokeBox/StrokeRemaining").GetComponent<engine::Text>()->text, "0");
  PressPlay();
  Frames(1);
  EXPECT_FALSE(ObjectAt("/Canvas/Title").activeSelf());
  EXPECT_TRUE(ObjectAt("/Canvas/Header/StrokeBox").activeSelf());
  EXPECT_TRUE(ObjectAt("/Canvas/Header/WindBox").activeSelf());
  EXPECT_EQ(ObjectAt("/Canvas/Header/StrokeBox/StrokeRemaining").GetComponent<engine::Text>()->text, "5");
}

}  // namespace

namespace {

// The golf scene with one manager field changed, written to a temporary file.
std::string SceneWithManagerField(const std::string& field, int value) {
  std::ifstream in(testsupport::SourceRoot() + "/content/scenes/golf.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  // Template paths are relative to the scene's folder.
  for (auto& [name, file] : scene["templates"].items())
    file = testsupport::SourceRoot() + "/content/scenes/" + file.get<std::string>();
  // The contains check matters: on a nlohmann object that is not const, [] would add an empty
  // "components" entry to objects that have none, and it would be written out with the scene.
  for (auto& o : scene["objects"])
    if (o.contains("components"))
      for (auto& c : o["components"])
        if (c["type"] == "GameManager") c[field] = value;
  const auto path = testsupport::TempPath("golf_" + field + ".json");
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned. Deleting it is left to the caller.
  std::ofstream(path) << scene.dump();
  return path.string();
}

TEST_F(GolfScene, UnusableCourseShapeIsReportedAndNothingIsBuilt) {
  const std::string path = SceneWithManagerField("levelComplicated", 1);
  engine_->RegisterScene("broken", path);
  // Loading succeeds even with the bad value; the fault in the course shape shows up in the log
  // instead.
  const auto error = engine_->LoadSceneNow("broken");
  ASSERT_FALSE(error) << *error;
  PressPlay();
  Frames(60);
  std::filesystem::remove(path);
  // The exact count also shows that sixty frames of running do not repeat the message.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 2u);  // one per ground piece
  EXPECT_TRUE(engine::Log::Contains("levelComplicated must be at least 3"));
  EXPECT_TRUE(piece(2).vertices.empty());
}

}  // namespace
