// Fingers through SDL's event queue in a real window (a virtual X server) drive the battle and
// the golf game as a touch screen does: the drive pad, FIRE, a second finger, a lock-on tap, an
// orbit drag, every named control, the result screen's buttons (with the mouse and keys too),
// a golf shot, and the menu's on-screen address keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window/windowed_run.h"
#include "battle/game_controller_cs.h"
#include "battle/id_control_cs.h"
#include "content/menu/versus_menu.h"
#include "battle/result_screen_cs.h"
#include "battle/tank_list_cs.h"
#include "golf/game_manager.h"
#include "golf/player_controller.h"
#include "services/sound_manager.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/virtual_button.h"
#include "tests/support/game_session.h"
#include "tests/window/window_session.h"
#include "vehicle/camera_rotate_cs.h"
#include "vehicle/fire_control_cs.h"
#include "vehicle/turret_control_cs.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using testsupport::GameSession;
using windowtest::Click;
using windowtest::Key;

class TouchWindow : public windowtest::WindowSession {
 protected:
  // The ID component may sit anywhere in a tank's hierarchy, so the root object is returned. The
  // result is null when no tank is marked as the player's.
  static engine::GameObject* PlayerTank() {
    for (auto* id : engine::FindObjectsOfType<battle::ID_Control_CS>())
      if (id->isPlayer) return &id->transform().root()->gameObject();
    return nullptr;
  }
  // The tank must have a MainBody child: the result of Find is used without a check.
  static engine::Rigidbody* Hull(engine::GameObject* tank) {
    return tank->transform().Find("MainBody")->gameObject().GetComponent<engine::Rigidbody>();
  }
};

// The battle opens with a one-second fade that takes every touch: fingers come after it.
constexpr double kFadedIn = 1.2;

// Where a finger on the up arrow held for 4 s leaves the player's hull.
TEST_F(TouchWindow, AFingerHeldOnUpDrivesAsFarAsTheScriptedButton) {
  IN_A_WINDOW();
  Open("battle");
  // The rest of the test works on the open session, so it ends here when there is none.
  if (!session_) return;
  Until(kFadedIn);
  Down(1, Control("Up"));
  Frames(1);
  EXPECT_TRUE(In().GetButtonDown("Up"));
  Until(kFadedIn + 4);
  ASSERT_TRUE(PlayerTank());
  // Copied by value, because the session that owns the hull is closed before the comparison.
  const Vector3 byFinger = Hull(PlayerTank())->position();
  Up(1, Control("Up"));
  Frames(1);
  EXPECT_TRUE(In().GetButtonUp("Up"));
  // The windowed game is closed before the headless one opens: PlayerTank and the clock are
  // reached through static calls, which take no session and so could not tell two apart.
  session_.reset();

  testsupport::SessionOptions scripted;
  scripted.scene = "battle";
  // Same moment as the finger, kFadedIn, and no release, so both runs hold Up from 1.2 s to 5.2 s.
  scripted.inputScript = "1.2 down Up\n";
  std::string error;
  auto headless = GameSession::Open(scripted, error);
  ASSERT_TRUE(headless) << error;
  while (engine::Time::unscaledTimeAsDouble() + 1.0 / 60 < kFadedIn + 4 - 1e-9) headless->Frame();
  // The loop stops when one more 1/60 s step would reach 5.2 s, and this frame takes that step.
  // The 1e-9 keeps rounding from adding another.
  headless->Frame();
  const Vector3 byScript = Hull(PlayerTank())->position();
  // Using the hull's own y cancels height, leaving the ground distance from x 0, z -100. Without
  // this check two tanks that both stood still would agree and pass.
  EXPECT_GT((byScript - Vector3{0, byScript.y, -100}).magnitude(), 2.f) << "the scripted tank drove off";
  EXPECT_LT((byFinger - byScript).magnitude(), 0.5f) << "finger " << byFinger.x << "," << byFinger.z << " script "
                                                     << byScript.x << "," << byScript.z;
}

TEST_F(TouchWindow, AFingerOnFireFiresWhileAnotherDrives) {
  IN_A_WINDOW();
  Open("battle");
  if (!session_) return;
  Until(kFadedIn);
  Down(1, Control("Up"));
  Until(2.0);
  auto* fire = PlayerTank()->GetComponentInChildren<vehicle::Fire_Control_CS>();
  // The gun must be loaded before the touch, or the isReady check further down would pass without
  // a shot.
  ASSERT_TRUE(fire && fire->isReady);
  Down(2, Control("Fire_Press"));
  Frames(1);
  EXPECT_TRUE(In().GetButtonDown("Fire_Press"));
  EXPECT_TRUE(In().GetButton("Up")) << "the first finger still drives";
  Frames(2);
  EXPECT_FALSE(fire->isReady) << "fired and reloading";
  Up(2, Control("Fire_Press"));
  Frames(1);
  EXPECT_TRUE(In().GetButtonUp("Fire_Press"));
  // Lifting finger 2 must release its own button and leave finger 1's hold alone.
  EXPECT_TRUE(In().GetButton("Up"));
  EXPECT_GT(Hull(PlayerTank())->velocity().magnitude(), 0.5f);
}

TEST_F(TouchWindow, ATapOnAnEnemyLocksItAndTurnsItsMarkerRed) {
  IN_A_WINDOW();
  Open("battle");
  if (!session_) return;
  Until(kFadedIn);
  auto* turret = PlayerTank()->GetComponentInChildren<vehicle::Turret_Control_CS>();
  ASSERT_TRUE(turret);
  // The enemy nearest the middle of the screen, where nothing but the open screen takes the finger.
  engine::Camera* camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  engine::Transform* enemy = nullptr;
  Vector2 at;
  for (auto* id : engine::FindObjectsOfType<battle::ID_Control_CS>()) {
    // Tanks with any other relationship value, the player's own included if it differs from 1, are
    // no candidates for the lock.
    if (id->relationship != 1) continue;
    engine::Rigidbody* hull = Hull(&id->transform().root()->gameObject());
    const Vector3 p = camera->WorldToScreenPoint(hull->position());
    // Asks the UI what a finger at this point would land on, since a button or panel drawn over
    // the tank would take the tap instead.
    const auto* control = engine::UISystem::HitTest({p.x, p.y});
    const auto* v = control ? control->GetComponentInParent<engine::VirtualButton>() : nullptr;
    // A point with z at or below zero is not in front of the camera, so its x and y are no place
    // to touch.
    if (p.z <= 0 || !v || v->buttonName != "Target_Area_Press") continue;
    // 640 is the middle of a 1280-pixel-wide screen. The position in at is read only once an enemy
    // is chosen, so its starting value does not matter.
    if (!enemy || std::abs(p.x - 640) < std::abs(at.x - 640)) {
      enemy = &hull->transform();
      at = {p.x, p.y};
    }
  }
  ASSERT_TRUE(enemy) << "no enemy on the open screen";
  Down(1, at);
  Frames(1);
  Up(1, at);
  Frames(1);
  // The press shows up after the finger has lifted: until then the touch could still become a
  // drag, which must not lock on.
  EXPECT_TRUE(In().GetButtonDown("Target_Area_Press"));
  Frames(1);
  // The lock holds the hull's transform, not the tank's root, which is why the search kept the
  // hull.
  EXPECT_EQ(turret->targetTransform.get(), enemy);
  ASSERT_TRUE(turret->markerImage);
  EXPECT_EQ(turret->markerImage->color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(TouchWindow, AHundredPixelDragOnOpenGroundTurnsTheOrbitCameraSixtyDegrees) {
  IN_A_WINDOW();
  Open("battle");
  if (!session_) return;
  Until(kFadedIn);
  auto* orbit = PlayerTank()->GetComponentInChildren<vehicle::Camera_Rotate_CS>();
  ASSERT_TRUE(orbit);
  const float before = orbit->angY;
  const Vector2 from{700, 380};  // between the tank list's tables
  Down(1, from);
  Frames(1);
  // Ten moves of 10 pixels, one a frame, make the 100-pixel drag; at 60 degrees in all, that is
  // 0.6 degrees a pixel.
  for (int step = 1; step <= 10; ++step) {
    Move(1, from + Vector2{10.f * float(step), 0});
    Frames(1);
  }
  Frames(2);
  EXPECT_TRUE(In().GetButton("Camera_Press"));
  EXPECT_FALSE(In().GetButton("Target_Area_Press"));
  // DeltaAngle takes the short way round, so a turn from 350 to 50 degrees still counts as 60.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(before, orbit->angY), 60.f, 0.5f);
  Up(1, from + Vector2{100, 0});
  Frames(1);
  EXPECT_TRUE(In().GetButtonUp("Camera_Press"));
  EXPECT_FALSE(In().GetButton("Target_Area_Press")) << "a drag is no lock-on tap";
}

TEST_F(TouchWindow, EveryNamedControlRaisesItsButtonByTouch) {
  IN_A_WINDOW();
  Open("battle");
  if (!session_) return;
  Until(kFadedIn);
  // Reset reloads the scene, so it goes last.
  SDL_FingerID finger = 10;
  for (const char* name :
       {"Lock_Left", "Lock_Right", "Lock_Off", "List", "Destruct", "Pause", "Aim_Press", "Zoom_Press", "Reset"}) {
    const Vector2 at = Control(name);
    // Each control gets a finger id of its own, 11 to 19, so no touch can be taken for the
    // continuation of an earlier one.
    Down(++finger, at);
    Frames(1);
    EXPECT_TRUE(In().GetButtonDown(name)) << name;
    Up(finger, at);
    Frames(1);
    EXPECT_TRUE(In().GetButtonUp(name)) << name;
  }
}

// A phone has no keyboard: the join screen's keys type the host's address.
TEST_F(TouchWindow, FingersOpenTheJoinScreenAndTypeAnAddressOnItsKeys) {
  IN_A_WINDOW();
  Open("menu");
  if (!session_) return;
  Frames(2);
  SDL_FingerID finger = 20;
  // Touches the middle of the object's rectangle. The assertion requires the object to be showing,
  // so the taps must follow the order in which the screens open. A failed assertion leaves the
  // lambda, not the test, and the later taps still run.
  const auto tap = [&](const std::string& path) {
    engine::GameObject* o = engine::GameObject::FindPath(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path;
    const Vector2 at = o->GetComponent<engine::RectTransform>()->ScreenRect().center();
    Down(++finger, at);
    Frames(1);
    Up(finger, at);
    Frames(2);
  };
  tap("/Canvas/Main/Versus");
  tap("/Canvas/Versus/Choice/Join");
  for (const char* key : {"Key1", "Key0", "KeyPoint", "Key9", "KeyColon", "Key5", "KeyDel"})
    tap("/Canvas/Versus/Join/" + std::string(key));
  auto* versus = engine::FindObjectOfType<menu::VersusMenu>();
  ASSERT_TRUE(versus);
  // The keys type "10.9:5" and KeyDel takes the 5 off again.
  EXPECT_EQ(versus->typed(), "10.9:");
}

// The middle of a shown button on the screen, by its object's path.
Vector2 ButtonAt(const std::string& path) {
  const engine::GameObject* o = engine::GameObject::FindPath(path);
  // A hidden or absent button is recorded as a failure without stopping the test; an absent one
  // yields the zero point, so the caller still gets a position.
  EXPECT_TRUE(o && o->activeInHierarchy()) << path;
  return o ? o->GetComponent<engine::RectTransform>()->ScreenRect().center() : Vector2{};
}

Vector2 ResultButton(const std::string& path) { return ButtonAt("/Result_Canvas/" + path); }

TEST_F(TouchWindow, TheResultScreenTakesAFingerTheMouseAndKeys) {
  IN_A_WINDOW();
  Open("battle");
  if (!session_) return;
  Until(kFadedIn);
  // The result screen is looked up again at each use, as the game controller is, so no pointer is
  // kept across the restart.
  auto screen = [] { return engine::FindObjectOfType<battle::Result_Screen_CS>(); };
  // Ends the mission directly, with no battle fought, to bring up the result buttons.
  engine::FindObjectOfType<battle::Game_Controller_CS>()->Mission_Finished(true);
  Frames(2);
  const Vector2 results = ResultButton("Results_Button");
  Down(20, results);
  Frames(1);
  Up(20, results);
  Frames(2);
  ASSERT_TRUE(screen()->isShown) << "a finger on Results";
  Click(ResultButton("Result_Panel/Retry_Button"));
  Frames(3);
  ASSERT_FALSE(engine::FindObjectOfType<battle::Game_Controller_CS>()->isFinished) << "a click on Retry restarts";
  // Counted from the present time, not from the session's start, because the restarted battle has
  // a fade of its own to wait out.
  Until(engine::Time::unscaledTimeAsDouble() + kFadedIn);
  engine::FindObjectOfType<battle::Game_Controller_CS>()->Mission_Finished(false);
  Frames(2);
  Key(SDLK_n);
  Frames(2);
  ASSERT_TRUE(screen()->isShown) << "N for the result";
  const auto* list = engine::FindObjectOfType<battle::Tank_List_CS>();
  ASSERT_TRUE(list && list->thisCanvas);
  // The list itself must still exist; it is its canvas that has to be off while the result shows.
  EXPECT_FALSE(list->thisCanvas->isActiveAndEnabled()) << "the result shows alone";
  Key(SDLK_TAB);
  Frames(2);
  EXPECT_FALSE(list->thisCanvas->isActiveAndEnabled()) << "Tab opened the tank list under the result";
  Key(SDLK_m);
  Until(engine::Time::unscaledTimeAsDouble() + 1.5);
  EXPECT_EQ(session_->engine().activeSceneName(), "menu") << "M for the menu";
}

TEST_F(TouchWindow, AFingerDragShootsTheGolfBall) {
  IN_A_WINDOW();
  Open("golf");
  if (!session_) return;
  Until(0.5);
  // The play button takes the first finger as the pointer.
  Down(1, {640, 300});
  Frames(1);
  Up(1, {640, 300});
  Until(1.5);
  auto* ball = engine::FindObjectOfType<golf::PlayerController>();
  ASSERT_TRUE(ball && ball->enabled()) << "play started";
  // hitcount counts down: a shot takes one off, hence strokes - 1 below.
  const int strokes = ball->hitcount;
  Down(2, {600, 450});
  Frames(6);
  // The halfway point of a pull from (600, 450) to (478, 304), 122 pixels across and 146 down in
  // y, about 190 in length. Frames between the moves let the game see the pull grow before the
  // release.
  Move(2, {539, 377});
  Frames(6);
  Move(2, {478, 304});
  Frames(6);
  Up(2, {478, 304});
  Frames(3);
  EXPECT_EQ(ball->hitcount, strokes - 1);
  EXPECT_GT(ball->GetComponent<engine::Rigidbody2D>()->velocity().magnitude(), 1.f);
}

Vector2 GolfButton(const std::string& path) { return ButtonAt("/Canvas/" + path); }

TEST_F(TouchWindow, RestartTappedTwiceBeforeTheReloadReloadsTheGolfGameOnce) {
  IN_A_WINDOW();
  Open("golf");
  if (!session_) return;
  Until(0.5);
  Click(GolfButton("PlayBtn"));
  Until(1.5);
  Click(GolfButton("Header/EndBtn"));
  Until(6);
  const golf::GameManager* ended = golf::GameManager::Instance();
  ASSERT_EQ(ended->GameState(), Veltro::GameState::GameOver);
  // No click sound outlives its start, so the routines counted are the reloads.
  Veltro::SoundManager::Instance()->maxSimultaneousSounds = 0;
  // Starting a reload adds one routine, so the count tells whether a tap started one before the
  // scene has changed.
  const auto routines = [&] { return session_->engine().routineCount(); };
  const Vector2 restart = GolfButton("RestartBtn");
  const std::size_t before = routines();
  Down(1, restart);
  Frames(1);
  Up(1, restart);
  Frames(1);
  const std::size_t afterFirst = routines();
  // Comes two frames after the first count, while the first reload is still pending; the same
  // button is touched at the same place.
  Down(2, restart);
  Frames(1);
  Up(2, restart);
  Frames(1);
  EXPECT_EQ(afterFirst, before + 1) << "the first tap starts the reload";
  EXPECT_EQ(routines(), afterFirst) << "the second tap started another reload";
  int reloads = 0;
  // Watches until 7 s and counts each time Instance returns a different manager. The old pointer
  // is compared and not dereferenced, since its object may be gone after the reload.
  for (const golf::GameManager* seen = ended; engine::Time::unscaledTimeAsDouble() < 7; Frames(1))
    if (golf::GameManager::Instance() != seen) ++reloads, seen = golf::GameManager::Instance();
  EXPECT_EQ(reloads, 1);
  // The manager is fetched again, because ended belongs to the game before the reload.
  EXPECT_EQ(golf::GameManager::Instance()->GameState(), Veltro::GameState::Playing);
}

}  // namespace
