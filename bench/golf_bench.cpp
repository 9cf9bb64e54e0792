// Building golf ground pieces: the outline alone, and a piece's whole rebuild
// (draws, outline, mesh, collider path, ball on the tee) as a completed hole does it.
#include <benchmark/benchmark.h>

#include "golf/game_manager.h"
#include "golf/golf_registration.h"
#include "golf/ground_manager.h"
#include "golf/plane_gen.h"
#include "golf/plane_gen3.h"
#include "golf/terrain.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

// Times ground building at two depths: first the bare functions for draws, outline, triangles and
// path, then a full Generate on a piece in a loaded scene. In the first, one outline is built up
// front and every timed outline continues from it, while the generator runs on and the draws
// change. The output vectors are reused between iterations.
void BM_GroundOutline(benchmark::State& state) {
  const golf::TerrainShape shape;
  engine::Random rng(1);
  golf::PieceDraws draws;
  std::vector<engine::Vector3> other, next;
  std::vector<int> triangles;
  golf::DrawRegular(shape, 0.5f, 3, rng, draws);
  golf::BuildOutline(shape, {0, 5000, 0}, {5, 5000, 0}, draws, nullptr, other);
  // Worked out from the first piece's draws here, because the loop below draws into the same
  // object again.
  const golf::Continuation continuation{&other, shape.endPoint(), draws.startHolePoint + 2 * shape.complicatedOfHole};
  for (auto _ : state) {
    golf::DrawRegular(shape, 0.5f, 3, rng, draws);
    golf::BuildOutline(shape, {0, 5000, 0}, {2, 5000, 0}, draws, &continuation, next);
    golf::FanTriangles(int(next.size()), triangles);
    benchmark::DoNotOptimize(golf::OutlinePath(next));
    benchmark::DoNotOptimize(triangles.data());
  }
}
BENCHMARK(BM_GroundOutline);

// Returns the object so that a component can be added in the same expression, after the tag is
// set.
engine::GameObject* Tagged(const char* name, const char* tag) {
  engine::GameObject* o = engine::GameObject::Create(name);
  o->SetTag(tag);
  return o;
}

void BM_GroundPieceGenerate(benchmark::State& state) {
  engine::Log::SetEcho(false);
  golf::RegisterComponents();
  engine::Engine engine;
  engine.RegisterScene("bench", [] {
    Tagged("GameManager", "Untagged")->AddComponent<golf::GameManager>();
    auto* manager = Tagged("GroundGenerator", "GroundGenerator")->AddComponent<golf::GroundManager>();
    Tagged("Ground3", "Ground3")->AddComponent<golf::PlaneGen3>();
    // The manager component is added before its two holders exist, so its pointers are filled in
    // as each one is created.
    manager->groundHolder1 = Tagged("Ground1", "Ground1");
    manager->groundHolder1->AddComponent<golf::PlaneGen1>();
    manager->groundHolder2 = Tagged("Ground2", "Ground2");
    manager->groundHolder2->AddComponent<golf::PlaneGen2>();
    Tagged("Ball", "Player");
  });
  if (auto error = engine.LoadSceneNow("bench")) {
    state.SkipWithError(error->c_str());
    return;
  }
  auto* piece = engine::GameObject::FindWithTag("Ground1")->GetComponent<golf::GroundPiece>();
  const engine::Vector3 S{0, 5000, 0};
  // The end points stay the same, so the same piece is rebuilt in place between x = 0 and x = 2.
  for (auto _ : state) piece->Generate(S, S + engine::Vector3(2, 0, 0));
}
BENCHMARK(BM_GroundPieceGenerate);

}  // namespace

BENCHMARK_MAIN();
