// Registers every component type of the game and every named scene, so the
// app can load scenes by name. The battle's and golf's types alone are
// registered by content/battle/battle_types.h and content/golf/golf_types.h.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content {

void RegisterComponents();
// root is the content folder; scenes are registered under their names.
void RegisterScenes(engine::Engine& engine, const std::string& root);

}  // namespace content
