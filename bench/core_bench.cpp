// Engine-core hot paths: the per-frame cost of many enabled components, and
// instantiating a template of 100 objects and 300 components.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"

namespace {

using engine::GameObject;

// Times a frame over 1000 objects that carry ten components each, and one Instantiate of a dormant
// tree built beforehand. Empty's callbacks have no body, so the first figure is the engine's own
// work in a frame and not that of component code. Both build their objects ahead of the timing
// loop.
class Empty : public engine::Component {
 public:
  void FixedUpdate() override {}
  void Update() override {}
  void LateUpdate() override {}
};

// Gives the copied components mixed reflected data: a float, an int, a vector and a reference to
// another object's transform.
class Part : public engine::Component {
 public:
  float mass = 1;
  int id = 0;
  engine::Vector3 offset{1, 2, 3};
  engine::Ref<engine::Transform> next;
  static void Reflect(engine::TypeBuilder<Part>& t) {
    t.field("mass", &Part::mass).field("id", &Part::id).field("offset", &Part::offset).field("next", &Part::next);
  }
};

void BM_FrameWith10000EnabledComponents(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine e;
  engine::RegisterComponent<Empty>("Empty");
  engine::Time::SetFixedDeltaTime(1.f / 60);  // one physics step per frame
  const int kObjects = 1000;
  for (int i = 0; i < kObjects; ++i) {
    GameObject* o = GameObject::Create("o");
    for (int c = 0; c < 10; ++c) o->AddComponent<Empty>();
  }
  // One frame runs untimed, so work done only in the first frame stays out of the result.
  e.Frame(1.0 / 60);
  for (auto _ : state) e.Frame(1.0 / 60);
  // The rate flag multiplies 10000 by the iterations and divides by the time, and kInvert turns
  // that into time per component: a 50 microsecond frame shows as 5 ns.
  state.counters["ns_per_component"] =
      benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith10000EnabledComponents)->Unit(benchmark::kMicrosecond);

void BM_Instantiate100Objects300Components(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine e;
  engine::RegisterComponent<Part>("Part");
  auto t = std::make_shared<engine::Template>();
  t->name = "Bench";
  auto roots = e.BuildDormant([] {
    GameObject* root = GameObject::Create("root");
    GameObject* parent = root;
    for (int i = 1; i < 100; ++i) {
      // Every tenth object hangs on the root and the others on the one before, which gives ten
      // chains: part1 to part9, part10 to part19, up to part90 to part99.
      GameObject* o = GameObject::Create("part" + std::to_string(i), &(i % 10 == 0 ? root : parent)->transform());
      parent = o;
    }
    // 3 components on each of the 100 objects, each pointing into the tree.
    std::vector<GameObject*> all;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
      all.push_back(o);
      for (auto& c : o->children()) walk(c.get());
    };
    walk(root);
    // The list must be complete before linking, as each object refers to the next one. The modulo
    // closes the ring: the object at index 99 points back to the root at index 0.
    for (std::size_t i = 0; i < all.size(); ++i)
      for (int c = 0; c < 3; ++c) all[i]->AddComponent<Part>()->next = &all[(i + 1) % all.size()]->transform();
  });
  t->root = std::move(roots.front());
  engine::TemplateRef ref{t};
  for (auto _ : state) {
    GameObject* o = e.Instantiate(ref, {}, engine::Quaternion::identity());
    benchmark::DoNotOptimize(o);
    // The copy is destroyed off the clock, so copies neither pile up nor add their removal to the
    // figure.
    state.PauseTiming();
    e.DestroyImmediate(o);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate100Objects300Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
