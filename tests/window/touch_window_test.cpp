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
#include "golf/player_controller.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/virtual_button.h"
#include "tests/support/game_session.h"
#include "vehicle/camera_rotate_cs.h"
#include "vehicle/fire_control_cs.h"
#include "vehicle/turret_control_cs.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using testsupport::GameSession;

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// Without a display the test runs itself again inside a fresh virtual X server.
void RerunUnderXvfb() {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string log = (std::filesystem::temp_directory_path() /
                           ("veltro_touch_" + std::to_string(::getpid()) + ".log")).string();
  const std::string command = "ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x720x24' '" + self +
                              "' --gtest_filter='" + test->test_suite_name() + "." + test->name() + "' > '" + log +
                              "' 2>&1";
  const int status = std::system(command.c_str());
  std::string output;
  if (FILE* f = std::fopen(log.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) output.append(buffer, n);
    std::fclose(f);
  }
  std::filesystem::remove(log);
  if (output.find("[  SKIPPED ]") != std::string::npos) GTEST_SKIP() << output;
  EXPECT_EQ(status, 0) << output;
}

#define IN_A_WINDOW()    \
  if (!HasDisplay()) {   \
    RerunUnderXvfb();    \
    return;              \
  }

class TouchWindow : public ::testing::Test {
 protected:
  void Open(const std::string& scene) {
    testsupport::SessionOptions o;
    o.scene = scene;
    o.openWindow = app::window::OpenRunWindow;
    std::string error;
    session_ = GameSession::Open(o, error);
    // No OpenGL 3.3 under this X server: nothing to look at, not a fault of the game.
    if (!session_) GTEST_SKIP() << "no window: " << error;
  }
  void TearDown() override { session_.reset(); }

  // A finger event as a touch screen sends it: normalised to the window, rows from the top.
  static void Finger(Uint32 type, SDL_FingerID id, Vector2 pixel) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = pixel.x / float(engine::Screen::width());
    e.tfinger.y = 1 - pixel.y / float(engine::Screen::height());
    e.tfinger.pressure = 1;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void Down(SDL_FingerID id, Vector2 at) { Finger(SDL_FINGERDOWN, id, at); }
  void Move(SDL_FingerID id, Vector2 to) { Finger(SDL_FINGERMOTION, id, to); }
  void Up(SDL_FingerID id, Vector2 at) { Finger(SDL_FINGERUP, id, at); }
  void Frames(int n) { session_->Frames(n); }
  // Frames until the next one ends at or after this much game time.
  void Until(double seconds) {
    while (engine::Time::unscaledTimeAsDouble() + 1.0 / 60 < seconds - 1e-9) session_->Frame();
  }
  static const engine::Input& In() { return engine::CurrentInput(); }

  // The centre of the on-screen control that presses this virtual button.
  static Vector2 Control(const std::string& button) {
    for (auto* v : engine::FindObjectsOfType<engine::VirtualButton>())
      if (v->buttonName == button) return v->GetComponent<engine::RectTransform>()->ScreenRect().center();
    ADD_FAILURE() << "no control for " << button;
    return {};
  }
  static engine::GameObject* PlayerTank() {
    for (auto* id : engine::FindObjectsOfType<battle::ID_Control_CS>())
      if (id->isPlayer) return &id->transform().root()->gameObject();
    return nullptr;
  }
  static engine::Rigidbody* Hull(engine::GameObject* tank) {
    return tank->transform().Find("MainBody")->gameObject().GetComponent<engine::Rigidbody>();
  }

  std::unique_ptr<GameSession> session_;
};

// The battle opens with a one-second fade that takes every touch: fingers come after it.
constexpr double kFadedIn = 1.2;

// Where a finger on the up arrow held for 4 s leaves the player's hull.
TEST_F(TouchWindow, AFingerHeldOnUpDrivesAsFarAsTheScriptedButton) {
  IN_A_WINDOW();
  Open("battle");
  if (!session_) return;
  Until(kFadedIn);
  Down(1, Control("Up"));
  Frames(1);
  EXPECT_TRUE(In().GetButtonDown("Up"));
  Until(kFadedIn + 4);
  ASSERT_TRUE(PlayerTank());
  const Vector3 byFinger = Hull(PlayerTank())->position();
  Up(1, Control("Up"));
  Frames(1);
  EXPECT_TRUE(In().GetButtonUp("Up"));
  session_.reset();

  testsupport::SessionOptions scripted;
  scripted.scene = "battle";
  scripted.inputScript = "1.2 down Up\n";
  std::string error;
  auto headless = GameSession::Open(scripted, error);
  ASSERT_TRUE(headless) << error;
  while (engine::Time::unscaledTimeAsDouble() + 1.0 / 60 < kFadedIn + 4 - 1e-9) headless->Frame();
  headless->Frame();
  const Vector3 byScript = Hull(PlayerTank())->position();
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
    if (id->relationship != 1) continue;
    engine::Rigidbody* hull = Hull(&id->transform().root()->gameObject());
    const Vector3 p = camera->WorldToScreenPoint(hull->position());
    const auto* control = engine::UISystem::HitTest({p.x, p.y});
    const auto* v = control ? control->GetComponentInParent<engine::VirtualButton>() : nullptr;
    if (p.z <= 0 || !v || v->buttonName != "Target_Area_Press") continue;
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
  EXPECT_TRUE(In().GetButtonDown("Target_Area_Press"));
  Frames(1);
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
  for (int step = 1; step <= 10; ++step) {
    Move(1, from + Vector2{10.f * float(step), 0});
    Frames(1);
  }
  Frames(2);
  EXPECT_TRUE(In().GetButton("Camera_Press"));
  EXPECT_FALSE(In().GetButton("Target_Area_Press"));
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
  EXPECT_EQ(versus->typed(), "10.9:");
}

// The middle of a button of the result screen.
Vector2 ResultButton(const std::string& path) {
  const engine::GameObject* o = engine::GameObject::FindPath("/Result_Canvas/" + path);
  EXPECT_TRUE(o && o->activeInHierarchy()) << path;
  return o ? o->GetComponent<engine::RectTransform>()->ScreenRect().center() : Vector2{};
}

void Click(Vector2 pixel) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = int(pixel.x);
    e.button.y = engine::Screen::height() - int(pixel.y);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
}

void Key(SDL_Keycode key) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
}

TEST_F(TouchWindow, TheResultScreenTakesAFingerTheMouseAndKeys) {
  IN_A_WINDOW();
  Open("battle");
  if (!session_) return;
  Until(kFadedIn);
  auto screen = [] { return engine::FindObjectOfType<battle::Result_Screen_CS>(); };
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
  Until(engine::Time::unscaledTimeAsDouble() + kFadedIn);
  engine::FindObjectOfType<battle::Game_Controller_CS>()->Mission_Finished(false);
  Frames(2);
  Key(SDLK_n);
  Frames(2);
  ASSERT_TRUE(screen()->isShown) << "N for the result";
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
  const int strokes = ball->hitcount;
  Down(2, {600, 450});
  Frames(6);
  Move(2, {539, 377});
  Frames(6);
  Move(2, {478, 304});
  Frames(6);
  Up(2, {478, 304});
  Frames(3);
  EXPECT_EQ(ball->hitcount, strokes - 1);
  EXPECT_GT(ball->GetComponent<engine::Rigidbody2D>()->velocity().magnitude(), 1.f);
}

}  // namespace
