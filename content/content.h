// Registers every component type of the game and every named scene, so the
// app and the tests can load scenes by name.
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
