#include "app/window/windowed_run.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/window/game_window.h"
#include "app/window/key_map.h"
#include "app/window/notice_lines.h"
#include "platform/audio/audio_system.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/openal/openal_backend.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/render_system.h"

namespace app::window {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<std::string> HelpLines() {
  std::vector<std::string> lines;
  for (const ControlHelp& c : ControlsHelp()) lines.push_back(std::string(c.input) + '\t' + std::string(c.action));
  return lines;
}

}  // namespace

std::unique_ptr<WindowedRun> WindowedRun::Open(engine::Engine& engine, const WindowedRunOptions& options,
                                               std::string& error) {
  std::unique_ptr<WindowedRun> run(new WindowedRun());
  run->engine_ = &engine;
  run->options_ = options;
  run->window_ = GameWindow::Open(options.width, options.height, "Veltro", error);
  if (!run->window_) return nullptr;
  auto renderer = engine::gl::GlRenderer::Create(kFontPath, error);
  if (!renderer) return nullptr;
  run->renderer_ = renderer.get();
  run->pendingRenderer_ = std::move(renderer);
  engine::SetFrameRecorder(&run->recorder_);

  // The audio system takes its backend when it is made, so the windowed run makes it.
  if (!engine.GetSystem<engine::AudioSystem>()) {
    if (auto backend = engine::openal::OpenAlBackend::Open())
      engine.AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
    else
      std::fprintf(stderr, "veltro: no sound device; playing silent\n");
  }
  run->feeder_ = std::make_unique<SdlInputFeeder>(engine::CurrentInput());
  run->printStats_ = std::getenv("VELTRO_FRAME_STATS") != nullptr;
  run->Resize();
  run->lastFrame_ = std::chrono::steady_clock::now();
  return run;
}

WindowedRun::~WindowedRun() {
  if (engine::CurrentFrameRecorder() == &recorder_) engine::SetFrameRecorder(nullptr);
  if (printStats_ && stats_.count() > 0) std::fprintf(stderr, "veltro: %s\n", stats_.Summary().c_str());
  // The renderer holds GL objects: it goes before the window and its context. The OpenAL
  // backend lives with the audio system, whose engine outlives the run.
  if (engine_) {
    if (auto* render = engine_->GetSystem<engine::RenderSystem>(); render && render->backend() == renderer_)
      render->SetBackend(nullptr);
  }
}

void WindowedRun::Resize() {
  const engine::Vector2 px = window_->pixelSize();
  engine::Screen::SetSize(int(px.x), int(px.y));
  renderer_->SetScreenSize(int(px.x), int(px.y));
}

void WindowedRun::AttachRenderer() {
  // Once every system is in place: the renderer goes to the engine's render system.
  auto* render = engine_->GetSystem<engine::RenderSystem>();
  if (!render) render = engine_->AddSystem(std::make_unique<engine::RenderSystem>());
  render->SetBackend(std::move(pendingRenderer_));
}

bool WindowedRun::PumpEvents() {
  if (pendingRenderer_) AttachRenderer();
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    // Positions go to the game's screen, which is smaller than the window when it capped its resolution.
    const engine::Vector2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
    switch (feeder_->Handle(event, window_->windowSize(), screen)) {
      case WindowRequest::Quit: open = false; break;
      case WindowRequest::ToggleHelp:
        showHelp_ = !showHelp_;
        helpToggledByWindow_ = true;
        break;
      case WindowRequest::Resized: Resize(); break;
      case WindowRequest::None: break;
    }
  }
  return open;
}

double WindowedRun::NextDelta() {
  const auto now = std::chrono::steady_clock::now();
  const double measured = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  frameStart_ = now;
  if (options_.fixedFps) return 1.0 / *options_.fixedFps;
  // The first frame has nothing to measure: one display refresh.
  if (engine::Time::frameCount() == 0) {
    const int hz = window_->refreshRate();
    return 1.0 / (hz > 0 ? hz : 60);
  }
  return measured;
}

void WindowedRun::ShowSaveNotice() {
  constexpr double kNoticeSeconds = 5;
  constexpr std::size_t kNoticeWidth = 60;  // characters that fit the panel
  const engine::Prefs& prefs = engine::PlayerPrefs();
  const double now = engine::Time::unscaledTimeAsDouble();
  // A file that could not be read at start is never written, so nothing of this run will be kept.
  if (!openErrorShown_) {
    openErrorShown_ = true;
    if (prefs.openError()) {
      notice_ = NoticeLines(*prefs.openError(), kNoticeWidth);
      noticeUntil_ = now + kNoticeSeconds;
    }
  }
  if (prefs.failureCount() != prefsFailuresSeen_) {
    prefsFailuresSeen_ = prefs.failureCount();
    if (prefs.lastError()) {
      notice_ = NoticeLines(*prefs.lastError(), kNoticeWidth);
      noticeUntil_ = now + kNoticeSeconds;
    }
  }
  if (now < noticeUntil_ && !showHelp_) renderer_->DrawPanel("Progress not saved", notice_);
}

bool WindowedRun::FinishFrame(bool lastFrame) {
  // The game's own picture, before the window's overlays.
  if (const double now = engine::Time::unscaledTimeAsDouble(); recorder_.WantsFrame(now)) recorder_.Add(renderer_->ReadFrame(), now);
  // An input script presses the help key without the window seeing it; a key the window saw and
  // left to a text field must not open the help here either.
  const engine::Input& input = engine::CurrentInput();
  if (!helpToggledByWindow_)
    for (std::string_view key : HelpKeys())
      if (input.GetKeyDown(key) && TogglesHelp(key, input.textWanted())) showHelp_ = !showHelp_;
  helpToggledByWindow_ = false;
  if (showHelp_) {
    const std::vector<std::string> lines = HelpLines();
    renderer_->DrawPanel("Controls (F1 or H to close)", lines);
  }
  ShowSaveNotice();
  bool ok = true;
  if (lastFrame && !options_.screenshot.empty()) {
    if (const std::string error = engine::gl::WritePngFile(renderer_->ReadFrame(), options_.screenshot); !error.empty()) {
      std::fprintf(stderr, "veltro: screenshot not saved: %s\n", error.c_str());
      ok = false;
    }
  }
  window_->Present();
  stats_.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart_).count());
  // The game's own frame rate cap; --fps runs as fast as the display lets them.
  if (const int target = engine::Time::targetFrameRate(); target > 0 && !options_.fixedFps) {
    const auto due = frameStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(1.0 / target));
    std::this_thread::sleep_until(due);
  }
  return ok;
}

std::unique_ptr<RunWindow> OpenRunWindow(engine::Engine& engine, const RunOptions& o, std::string& error) {
  return WindowedRun::Open(engine, {o.screenWidth, o.screenHeight, o.fps, o.screenshot}, error);
}

}  // namespace app::window
