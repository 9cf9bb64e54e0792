// Registers the tank's component types (drive, aim, weapons, damage, tracks,
// construction record) with the reflection registry; called from content::RegisterBattleTypes.
#pragma once

namespace vehicle {

void RegisterComponents();

}  // namespace vehicle
