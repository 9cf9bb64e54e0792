// A game session in a real window (a virtual X server), stepped by a test that feeds fingers,
// the mouse and keys through SDL's event queue. Used by the window tests.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/window/windowed_run.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/virtual_button.h"
#include "tests/support/game_session.h"

namespace windowtest {

using engine::Vector2;
using testsupport::GameSession;

inline bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// Without a display the test runs itself again inside a fresh virtual X server.
inline void RerunUnderXvfb() {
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
  if (!windowtest::HasDisplay()) {  \
    windowtest::RerunUnderXvfb();    \
    return;              \
  }

class WindowSession : public ::testing::Test {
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
  std::unique_ptr<GameSession> session_;
};

inline void Click(Vector2 pixel) {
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

inline void Key(SDL_Keycode key) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
}


}  // namespace windowtest
