// Registers every component type a golf scene holds: the engine's 2D physics,
// render, UI and audio types, the player services and the golf game's own.
// Called by content's RegisterComponents and by the golf test fixture and benchmark.
#pragma once

namespace content {

void RegisterGolfTypes();

}  // namespace content
