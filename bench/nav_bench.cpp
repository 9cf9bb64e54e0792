// Navigation costs at battle scale: baking a 200 m x 200 m height field with
// 30 blocks, and one crowd step of 20 agents crossing it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_system.h"

namespace {

using engine::Vector3;

// Builds a wavy height field with turned boxes on it and uses it for two timings: the bake itself,
// and crowd steps on the baked result. The ground comes from formulas without random numbers, so
// each call yields the same sources. Heights are stored row by row with x running fastest, and 201
// samples over 200 m lie 1 m apart.
std::vector<engine::NavMeshSourceMesh> Battlefield() {
  const int resolution = 201;
  std::vector<float> heights;
  for (int z = 0; z < resolution; ++z)
    for (int x = 0; x < resolution; ++x)
      heights.push_back(0.5f + 0.25f * std::sin(float(x) * 0.05f) * std::cos(float(z) * 0.04f));
  std::vector<engine::NavMeshSourceMesh> sources{
      engine::HeightFieldSourceMesh(heights, resolution, {200, 8, 200}, {-100, 0, -100})};
  for (int i = 0; i < 30; ++i) {
    // 37 and 53 share no factor with 180, so no x or z repeats within the 30 blocks. For i = 5,
    // 185 wraps to 5 and 265 to 85, which puts the block at x = -85, z = -5.
    const Vector3 at{-90.0f + float((i * 37) % 180), 6, -90.0f + float((i * 53) % 180)};
    sources.push_back(engine::BoxSourceMesh(at, {6, 8, 4},
                                            engine::Quaternion::Euler(0, float(i * 23), 0)));
  }
  return sources;
}

void BM_BakeBattlefield(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  const auto sources = Battlefield();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::NavMeshSystem::Get().Bake(sources));
    // Keeps log entries from piling up over the iterations; the call is inside the timed loop.
    engine::Log::Clear();
  }
}
BENCHMARK(BM_BakeBattlefield)->Unit(benchmark::kMillisecond);

void BM_CrowdStep20Agents(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  auto& nav = engine::NavMeshSystem::Get();
  nav.Bake(Battlefield());
  std::vector<engine::NavMeshAgent*> agents;
  for (int i = 0; i < 20; ++i) {
    auto* o = engine::GameObject::Create("Agent");
    o->transform().SetPosition({-80.0f + float(i) * 8, 5, -80});
    auto* agent = o->AddComponent<engine::NavMeshAgent>();
    agent->speed = 8;
    agents.push_back(agent);
  }
  int step = 0;
  for (auto _ : state) {
    if (step++ % 500 == 0)  // send everyone across again before they arrive
      for (int i = 0; i < 20; ++i) {
        // step has already been incremented: the first round sees 1 / 500 = 0 and heads for z =
        // 80, the next sees 501 / 500 = 1 and heads back. 500 steps are 10 s, about 80 m of the
        // 160 m at speed 8.
        const float side = (step / 500) % 2 ? -80.0f : 80.0f;
        agents[std::size_t(i)]->SetDestination({80.0f - float(i) * 8, 5, side});
      }
    nav.PhysicsStep(0.02f);
  }
  engine::Log::Clear();
}
BENCHMARK(BM_CrowdStep20Agents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
