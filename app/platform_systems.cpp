#include "app/platform_systems.h"

#include <memory>
#include <mutex>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/net/net_system.h"
#include "platform/physics/colliders.h"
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

// The ground drawn for a terrain: the physics announces its height field, the render system
// keeps a copy, so drawing never reads the collider.
void FeedTerrainSurface(engine::TerrainCollider& terrain) {
  if (auto* render = engine::RenderSystem::Current())
    render->SetTerrainSurface(terrain, {terrain.resolutionX, terrain.resolutionZ, terrain.size, terrain.heights});
}

}  // namespace

void AddPlatformSystems(engine::Engine& engine) {
  // Events are process-wide: the feed is added once, whatever the number of engines.
  static std::once_flag feedAdded;
  std::call_once(feedAdded, [] { engine::TerrainCollider::FieldChanged.Add(FeedTerrainSurface); });
  AddOnce<engine::PhysicsWorld>(engine);
  AddOnce<engine::Physics2DWorld>(engine);
  AddOnce<engine::UISystem>(engine);
  AddOnce<engine::RenderSystem>(engine);
  AddOnce<engine::AudioSystem>(engine);
  // Idle until the menu or `veltro versus` hosts or joins a game.
  AddOnce<net::NetSystem>(engine);
}

}  // namespace app
