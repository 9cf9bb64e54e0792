#include "app/platform_systems.h"

#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics2d/physics2d_world.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace app {

namespace {

// A system the window already added (its renderer, its sound device) is kept.
template <class T>
void AddOnce(engine::Engine& engine) {
  if (!engine.GetSystem<T>()) engine.AddSystem(std::make_unique<T>());
}

}  // namespace

void AddPlatformSystems(engine::Engine& engine) {
  AddOnce<engine::PhysicsWorld>(engine);
  AddOnce<engine::Physics2DWorld>(engine);
  AddOnce<engine::UISystem>(engine);
  AddOnce<engine::RenderSystem>(engine);
  AddOnce<engine::AudioSystem>(engine);
}

}  // namespace app
