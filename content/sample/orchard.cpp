/*
 * Runs a small planting cycle: the gardener's routine creates seeds at random spots, and each seed
 * waits, reports back by message and destroys itself.
 */
#include "content/sample/orchard.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/random.h"

namespace sample {

using engine::Log;

void Seed::Start() { StartRoutine(Grow()); }

engine::Routine Seed::Grow() {
  co_await engine::WaitForSeconds{growSeconds};
  // The gardener may be gone by now, in which case the seed disappears unharvested. The message
  // goes out before Destroy because Ripe reads the seed's name.
  if (Gardener* g = gardener.get()) g->gameObject().SendMessage("Ripe", static_cast<engine::Component*>(this));
  engine::Destroy(&gameObject());
}

void Gardener::Start() { StartRoutine(Plant()); }

engine::Routine Gardener::Plant() {
  while (planted < maxSeeds) {
    const engine::Vector3 spot{engine::Rand::Range(-5.f, 5.f), 0, engine::Rand::Range(-5.f, 5.f)};
    if (engine::GameObject* seed = engine::Instantiate(seedTemplate, spot, engine::Quaternion::identity())) {
      // Counted only when a seed was really created, so a failed attempt is retried after the next
      // interval.
      seed->SetName("Seed_" + std::to_string(++planted));
      if (auto* s = seed->GetComponent<Seed>()) {
        s->gardener = this;
        s->growSeconds += engine::Rand::Range(0.f, 1.f);
      }
    }
    co_await engine::WaitForSeconds{plantInterval};
  }
}

void Gardener::Update() {
  const int second = int(engine::Time::time());
  // Limits the log to one line per whole second; lastReport_ starts at 0, so second 0 is not
  // reported.
  if (second == lastReport_) return;
  lastReport_ = second;
  Log::Info("t=" + std::to_string(second) + "s: " + std::to_string(planted) + " planted, " +
            std::to_string(harvested) + " harvested");
}

void Gardener::Ripe(engine::Component* seed) {
  harvested++;
  Log::Info("Harvested " + (seed ? seed->gameObject().name() : std::string("a seed")) + ".");
}

void RegisterComponents() {
  engine::RegisterComponent<Seed>("Seed");
  engine::RegisterComponent<Gardener>("Gardener");
}

}  // namespace sample
