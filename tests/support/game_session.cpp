/*
 * Brings up an engine with its platform systems, components and scenes, then lets a test step it
 * frame by frame. Open sets static state such as the log, content root, screen size, random seed
 * and preferences before the scene loads, so a later session in the same process overwrites an
 * earlier one's settings. If the window, input script or scene fails, it returns null and the
 * partly built session is destroyed.
 */
#include "tests/support/game_session.h"

#include <variant>

#include "app/platform_systems.h"
#include "app/run_scene.h"
#include "content/content.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/math/random.h"
#include "platform/prefs/player_prefs.h"

namespace testsupport {

std::unique_ptr<GameSession> GameSession::Open(const SessionOptions& o, std::string& error) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<GameSession> s(new GameSession());
  s->options_ = o;
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  s->engine_ = std::make_unique<engine::Engine>();
  engine::Application::SetContentRoot(app::FindContentRoot());
  engine::Screen::SetSize(o.width, o.height);
  // Seeded before the scene loads, so random draws made during loading also follow from the seed.
  engine::Rand::InitState(o.seed);
  engine::SetPlayerPrefs(std::make_unique<engine::Prefs>(o.prefs));
  if (o.openWindow) {
    app::RunOptions run;
    run.screenWidth = o.width;
    run.screenHeight = o.height;
    run.fps = o.fps;
    s->window_ = o.openWindow(*s->engine_, run, error);
    if (!s->window_) return nullptr;
  }
  auto* input = s->engine_->AddSystem(std::make_unique<engine::InputSystem>());
  if (!o.inputScript.empty()) {
    auto parsed = engine::InputScript::Parse(o.inputScript, "session");
    if (auto* bad = std::get_if<engine::InputScriptError>(&parsed)) {
      error = bad->message;
      return nullptr;
    }
    input->SetScript(std::move(std::get<engine::InputScript>(parsed)));
  }
  app::AddPlatformSystems(*s->engine_);
  content::RegisterComponents();
  content::RegisterScenes(*s->engine_, engine::Application::contentRoot());
  if (auto failed = s->engine_->LoadSceneNow(o.scene)) {
    error = *failed;
    return nullptr;
  }
  return s;
}

GameSession::~GameSession() {
  // The window's renderer leaves the render system before the engine goes.
  window_.reset();
  engine_.reset();
}

void GameSession::Frame() {
  if (window_) window_->PumpEvents();
  // Without a window, game time ignores the wall clock: at 60 fps each call advances 1/60 s.
  engine_->Frame(window_ ? window_->NextDelta() : 1.0 / options_.fps);
  if (window_) window_->FinishFrame(false);
}

void GameSession::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

}  // namespace testsupport
