/*
 * Scales the stats of each spawner whose relationship is 1, once, in Awake. The values are
 * multiplied in place, so this has to happen before a spawner passes them to a tank, and a second
 * pass would compound them.
 */
#include "battle/mobile_difficulty_manager_cs.h"

#include "battle/spawner_cs.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"

namespace battle {

void Mobile_Difficulty_Manager_CS::Reflect(engine::TypeBuilder<Mobile_Difficulty_Manager_CS>& t) {
  t.field("durabilityMultiplier", &Mobile_Difficulty_Manager_CS::durabilityMultiplier)
      .field("speedMultiplier", &Mobile_Difficulty_Manager_CS::speedMultiplier)
      .field("attackMultiplier", &Mobile_Difficulty_Manager_CS::attackMultiplier)
      .field("reloadMultiplier", &Mobile_Difficulty_Manager_CS::reloadMultiplier);
}

void Mobile_Difficulty_Manager_CS::Awake() {
  if (!engine::Application::isMobilePlatform()) {
    engine::DestroyImmediate(this);
    // The component is already destroyed here, so no member may be touched.
    return;
  }
  for (Spawner_CS* spawner : engine::FindObjectsOfType<Spawner_CS>(true)) {
    if (spawner->relationship != 1) continue;
    spawner->durability *= durabilityMultiplier;
    spawner->maxSpeed *= speedMultiplier;
    spawner->attackForce *= attackMultiplier;
    // A longer reload weakens the tank: 2 becomes 3 at the default 1.5.
    spawner->reloadTime *= reloadMultiplier;
  }
}

}  // namespace battle
