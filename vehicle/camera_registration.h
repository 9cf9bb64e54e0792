// Registers the tank cameras (orbit pivot, orbit zoom, gun sight).
// Called by content::RegisterBattleTypes().
#pragma once

namespace vehicle {

void RegisterCameraComponents();

}  // namespace vehicle
