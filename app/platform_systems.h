// Adds the headless platform systems (3D and 2D physics, user interface, rendering, audio, an idle
// multiplayer layer) to an engine;
// the app calls it where the input system is added, so the UI sees each frame's input after it.
// It also hands every terrain's height field to the render system, which draws its ground.
#pragma once

namespace engine {
class Engine;
}

namespace app {

void AddPlatformSystems(engine::Engine& engine);

}  // namespace app
