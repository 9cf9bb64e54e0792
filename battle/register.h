// Registers the battle's component types (controller, identity, simple drive,
// timers) with the reflection registry; called from content::RegisterBattleTypes.
#pragma once

namespace battle {

void RegisterComponents();

}  // namespace battle
