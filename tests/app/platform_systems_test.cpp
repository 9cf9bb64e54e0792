// The app's platform systems: the render system is handed every terrain's height field, so the
// window draws the ground without reading the physics collider.
#include "app/platform_systems.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_system.h"

namespace {

using engine::GameObject;

TEST(PlatformSystems, EveryTerrainHandsItsHeightFieldToTheRenderSystem) {
  engine::Log::SetEcho(false);
  engine::Time::SetFixedDeltaTime(0.02f);
  engine::Engine engine;
  app::AddPlatformSystems(engine);
  const std::size_t feeds = engine::TerrainCollider::FieldChanged.handlerCount();
  app::AddPlatformSystems(engine);  // as every run in the process does: the feed is not added twice
  EXPECT_EQ(engine::TerrainCollider::FieldChanged.handlerCount(), feeds);
  const auto* render = engine.GetSystem<engine::RenderSystem>();

  // Built inactive, so the field is whole when the terrain is enabled.
  GameObject* ground = GameObject::Create("Ground");
  ground->SetActive(false);
  auto* terrain = ground->AddComponent<engine::TerrainCollider>();
  terrain->resolutionX = 3;
  terrain->resolutionZ = 2;
  terrain->size = {20, 0, 10};
  terrain->heights = {0, 1, 2, 3, 4, 5};
  ground->SetActive(true);
  // At once, before any frame or physics step.
  ASSERT_EQ(render->terrainSurfaces().size(), 1u);
  EXPECT_EQ(render->terrainSurfaces()[0].owner(), terrain);
  EXPECT_EQ(render->terrainSurfaces()[0].field(), (engine::HeightField{3, 2, {20, 0, 10}, {0, 1, 2, 3, 4, 5}}));

  // New heights follow when the physics rebuilds the shape from them.
  terrain->heights = {5, 4, 3, 2, 1, 0};
  engine.Frame(0.02);
  ASSERT_EQ(render->terrainSurfaces().size(), 1u);
  EXPECT_EQ(render->terrainSurfaces()[0].field().heights, terrain->heights);
}

}  // namespace
