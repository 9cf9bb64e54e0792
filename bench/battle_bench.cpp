// The ten-against-ten AI battle stepped in process: the cost of one game second
// (60 frames, the physics steps they hold) once the tanks are out on the field.
// The whole-process figure, with start-up and the bake, is bench/battle_speed.sh.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/platform_systems.h"
#include "content/content.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/math/random.h"

namespace {

constexpr int kFramesPerSecond = 60;

void BM_BattleGameSecond10v10(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Rand::InitState(1);
  engine::Engine engine;
  engine.AddSystem(std::make_unique<engine::InputSystem>());
  app::AddPlatformSystems(engine);
  content::RegisterComponents();
  content::RegisterScenes(engine, VELTRO_CONTENT);
  if (auto error = engine.LoadSceneNow(std::string(VELTRO_BENCH_DIR) + "/battle_10v10.json")) {
    state.SkipWithError(error->c_str());
    return;
  }
  // The first half minute: spawning, the first assignments, the armies meeting.
  for (int i = 0; i < 30 * kFramesPerSecond; ++i) engine.Frame(1.0 / kFramesPerSecond);
  for (auto _ : state)
    for (int i = 0; i < kFramesPerSecond; ++i) engine.Frame(1.0 / kFramesPerSecond);
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleGameSecond10v10)->Unit(benchmark::kMillisecond)->MinTime(10);

}  // namespace

BENCHMARK_MAIN();
