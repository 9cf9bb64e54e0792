// Registers the tank cameras (orbit pivot, orbit zoom, gun sight).
// Called once by content::RegisterComponents().
#pragma once

namespace vehicle {

void RegisterCameraComponents();

}  // namespace vehicle
