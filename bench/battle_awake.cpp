// Runs bench/battle_10v10.json headless and prints how many rigid bodies are
// awake on average over its frames, split into live tanks' parts, wrecks'
// parts (their roots tagged "Finish") and everything else.
//   battle_awake [GAME_SECONDS=300] [SEED=1]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/platform_systems.h"
#include "battle/id_control_cs.h"
#include "content/content.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/math/random.h"
#include "platform/physics/rigidbody.h"

namespace {

// Steps one battle scene at a fixed frame rate and, after each frame, sorts every rigid body it
// finds into one of three tallies by looking at the root of the body's hierarchy. The sums are
// divided by the frame count only when printed, so a line reads as bodies per frame. The random
// seed is set before the engine is built, and components and scenes are registered before the
// load.
constexpr int kFramesPerSecond = 60;

// Counts body-frames, not bodies: one that is awake for 30 of 60 frames adds 30 to awake and 60 to
// all.
struct Tally {
  double awake = 0, all = 0;
  void Add(bool isAwake) {
    awake += isAwake;
    all += 1;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // atoi returns 0 for text that is no number, so "abc" is turned away by the check below just as
  // 0 is.
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 300;
  const int seed = argc > 2 ? std::atoi(argv[2]) : 1;
  if (seconds <= 0) {
    std::fprintf(stderr, "battle_awake: GAME_SECONDS must be a positive whole number\n");
    return 2;
  }
  engine::Log::SetEcho(false);
  engine::Rand::InitState(std::uint32_t(seed));
  engine::Engine engine;
  engine.AddSystem(std::make_unique<engine::InputSystem>());
  app::AddPlatformSystems(engine);
  content::RegisterComponents();
  content::RegisterScenes(engine, VELTRO_CONTENT);
  if (auto error = engine.LoadSceneNow(std::string(VELTRO_BENCH_DIR) + "/battle_10v10.json")) {
    std::fprintf(stderr, "battle_awake: %s\n", error->c_str());
    return 1;
  }
  Tally live, wrecks, other;
  // 300 seconds make 18000 frames. The check above keeps this at 60 or more for ordinary lengths,
  // so the averages have a divisor.
  const int frames = seconds * kFramesPerSecond;
  for (int i = 0; i < frames; ++i) {
    engine.Frame(1.0 / kFramesPerSecond);
    for (const engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>()) {
      const engine::GameObject& root = body->transform().root()->gameObject();
      const bool tank = root.GetComponent<battle::ID_Control_CS>() != nullptr;
      // The tag only divides tanks: a root without ID_Control_CS counts as other even when it is
      // tagged "Finish".
      Tally& tally = !tank ? other : root.CompareTag("Finish") ? wrecks : live;
      tally.Add(!body->IsSleeping());
    }
  }
  const auto line = [frames](const char* what, const Tally& t) {
    std::printf("%-14s %7.1f awake of %7.1f on average\n", what, t.awake / frames, t.all / frames);
  };
  std::printf("battle_10v10, %d s, seed %d\n", seconds, seed);
  line("live tanks", live);
  line("wrecks", wrecks);
  line("other bodies", other);
  Tally all{live.awake + wrecks.awake + other.awake, live.all + wrecks.all + other.all};
  line("all", all);
  return 0;
}
