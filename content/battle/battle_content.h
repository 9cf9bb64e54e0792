// The battle scene's content: two more tank designs beside the standard one,
// AI variants of all three, the stuck tanks' obstacle, and the scene "battle".
#pragma once

#include <string>

#include "content/tank/tank_design.h"

namespace engine {
class Engine;
}

namespace content::battle_scene {

// The two designs beside the standard one (TankDesign's defaults, "Tank_A").
tank::TankDesign LightDesign();
tank::TankDesign HeavyDesign();

// Needs the tank builder's effects and "Tank_A" registered first.
void RegisterBattleScene(engine::Engine& engine, const std::string& root);

}  // namespace content::battle_scene
