#include "app/run_scene.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/frame_stats.h"
#include "app/platform_systems.h"
#include "app/sound_log.h"
#include "content/content.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_dump.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/math/random.h"
#include "platform/net/net_system.h"
#include "platform/prefs/player_prefs.h"
#include "services/volume_levels.h"
#include "platform/services/game_service.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string DefaultPrefsPath() {
  fs::path dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) dir = fs::path(xdg) / "veltro";
  else if (const char* home = std::getenv("HOME"); home && *home) dir = fs::path(home) / ".local/share/veltro";
  else return ":memory:";
  std::error_code ec;
  fs::create_directories(dir, ec);
  return (dir / "prefs.sqlite").string();
}

constexpr double kDefaultHeadlessSeconds = 60;

bool InNetworkGame(const engine::Engine& engine) {
  const auto* net = engine.GetSystem<net::NetSystem>();
  return net && (net->serverActive() || net->clientActive());
}

}  // namespace

std::string FindContentRoot() {
  if (const char* env = std::getenv("VELTRO_CONTENT"); env && *env) return env;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && fs::exists(exe.parent_path() / "content/scenes", ec)) return (exe.parent_path() / "content").string();
  return VELTRO_SOURCE_CONTENT;
}

int RunScene(const RunOptions& o, const RunWindowOpener& openWindow, const RunHooks& hooks) {
  if (!o.log.empty() && !engine::Log::SetFile(o.log)) {
    std::fprintf(stderr, "veltro: cannot write the log file %s\n", o.log.c_str());
    return 2;
  }

  std::optional<engine::InputScript> script;
  if (!o.input.empty()) {
    auto loaded = engine::InputScript::Load(o.input);
    if (auto* error = std::get_if<engine::InputScriptError>(&loaded)) {
      std::fprintf(stderr, "veltro: %s\n", error->message.c_str());
      return 2;
    }
    script = std::move(std::get<engine::InputScript>(loaded));
  }

  engine::Engine engine;
  engine::Application::SetPlatform(o.platform);
  engine::Application::SetContentRoot(FindContentRoot());
  engine::Screen::SetSize(o.screenWidth, o.screenHeight);
  engine::Rand::InitState(o.seed);

  engine::SetPlayerPrefs(std::make_unique<engine::Prefs>(o.prefs.empty() ? DefaultPrefsPath() : o.prefs));
  if (const auto& error = engine::PlayerPrefs().openError())
    engine::Log::Warning("Preferences could not be read (" + *error + "); playing with defaults.");

  // The window comes first: the audio system is made with its sound device.
  std::unique_ptr<RunWindow> windowed;
  if (!o.headless) {
    std::string error;
    windowed = openWindow(engine, o, error);
    if (!windowed) {
      std::fprintf(stderr, "veltro: %s\n", error.c_str());
      return 2;
    }
  }

  auto* input = engine.AddSystem(std::make_unique<engine::InputSystem>());
  if (script) input->SetScript(std::move(*script));
  app::AddPlatformSystems(engine);

  content::RegisterComponents();
  content::RegisterScenes(engine, engine::Application::contentRoot());
  // Before any options screen reads the mixer.
  Veltro::ApplyStoredVolumes();
  std::string scene = o.scene;
  if (hooks.beforeScene)
    if (auto error = hooks.beforeScene(engine, scene)) {
      std::fprintf(stderr, "veltro: %s\n", error->c_str());
      return 1;
    }
  if (auto error = engine.LoadSceneNow(scene)) {
    std::fprintf(stderr, "veltro: %s\n", error->c_str());
    return 1;
  }
  // The player signs in to the game service once the first scene listens for it.
  engine::CurrentGameService().SignIn();

  const auto wallStart = std::chrono::steady_clock::now();
  // A windowed run without --seconds or --frames lasts until the window is closed.
  const double seconds = o.seconds.value_or(o.frames || windowed ? 1e18 : kDefaultHeadlessSeconds);
  // A run whose game time stands still (paused, time scale 0) still ends.
  const double unscaledCap = seconds * 10 + 60;
  const auto ended = [&] {
    return (o.frames && engine::Time::frameCount() >= *o.frames) || engine::Time::timeAsDouble() + 1e-9 >= seconds ||
           engine::Time::unscaledTimeAsDouble() >= unscaledCap || engine::Application::quitRequested() ||
           engine.fatalError();
  };
  bool ok = true;
  // Where the clock of a headless networked game started, game time 0 (see below).
  bool keepingClock = false;
  std::chrono::steady_clock::time_point clockStart = wallStart;
  // A headless run's frame work, without the sleep below: what a host costs against a run that never sleeps.
  FrameStats work;
  const bool printWork = !windowed && std::getenv("VELTRO_FRAME_STATS") != nullptr;
  while (!ended()) {
    if (windowed && !windowed->PumpEvents()) break;
    const int fps = o.fps ? *o.fps : engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
    const auto frameStart = std::chrono::steady_clock::now();
    engine.Frame(windowed ? windowed->NextDelta() : 1.0 / fps);
    if (printWork) work.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
    if (windowed) ok = windowed->FinishFrame(ended()) && ok;
    // A networked game keeps to the clock headless too: its peers do. One joined or hosted from
    // the menu takes up the clock where the game is when it starts.
    const double unscaled = engine::Time::unscaledTimeAsDouble();
    const bool realTime = hooks.realTime || o.realTime;
    // A window's fixed frames run flat out too unless asked to keep to the clock (a recording
    // that must match the sound device's clock).
    const bool pacedWindow = windowed && o.fps && o.realTime;
    if (pacedWindow || (!windowed && (realTime || InNetworkGame(engine)))) {
      if (!keepingClock && !realTime)
        clockStart = std::chrono::steady_clock::now() - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                            std::chrono::duration<double>(unscaled));
      keepingClock = true;
      std::this_thread::sleep_until(clockStart + std::chrono::duration<double>(unscaled));
    } else {
      keepingClock = false;
    }
  }
  if (engine::Time::unscaledTimeAsDouble() >= unscaledCap) engine::Log::Warning("Run stopped: game time stood still.");
  windowed.reset();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  if (hooks.afterGame) hooks.afterGame();

  ok = !engine.fatalError() && ok;
  if (!engine::PlayerPrefs().SaveBeforeExit()) {
    engine::Log::Error("Changes to the preferences could not be saved (" + engine::PlayerPrefs().lastError().value_or("") +
                       ").");
    ok = false;
  }
  if (!o.dump.empty()) ok = engine::WriteSceneDump(engine, o.dump) && ok;
  if (!o.soundLog.empty()) ok = WriteSoundLog(engine, o.soundLog) && ok;
  std::fprintf(stderr, "veltro: %s: %.2f s game time, %lld frames, %.3f s wall, %zu warnings, %zu errors\n",
               engine.activeSceneName().c_str(), engine::Time::timeAsDouble(),
               static_cast<long long>(engine::Time::frameCount()), wall,
               engine::Log::Count(engine::LogLevel::Warning), engine::Log::Count(engine::LogLevel::Error));
  if (printWork && work.count() > 0) std::fprintf(stderr, "veltro: %s\n", work.Summary("frame work").c_str());
  if (hooks.summary)
    if (const std::string extra = hooks.summary(); !extra.empty()) std::fprintf(stderr, "%s\n", extra.c_str());
  return ok ? 0 : 1;
}

}  // namespace app
