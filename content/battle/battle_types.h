// Registers every component type a battle or proving-ground scene holds: the
// engine's 3D physics, navigation, render, UI and audio types, the tank, the
// battle, its screens and its player services. Called by content's
// RegisterComponents and by the battle test fixture and benchmarks.
#pragma once

namespace content {

void RegisterBattleTypes();

}  // namespace content
