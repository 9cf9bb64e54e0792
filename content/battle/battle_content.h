// The battle scene's content: two more tank designs beside the standard one,
// AI variants of all three, the stuck tanks' obstacle, and the scene "battle".
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content::battle_scene {

// Needs the tank builder's effects and "Tank_A" registered first.
void RegisterBattleScene(engine::Engine& engine, const std::string& root);

}  // namespace content::battle_scene
