/*
 * Runs render components through whole engine frames and checks what they leave behind: visibility
 * events, trail points, particle positions and shared materials. Most checks follow one pattern,
 * where the scene is changed, Frames() is called and the result is read, because the components
 * react during a frame and not at the moment of the change. The material tests need no frames;
 * they go through the material library and the scene loader, where a name must be registered
 * before a scene that uses it is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene_dump.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registration.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "render_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Keeps the events in the order they arrive, so a test can catch repeated or missing ones as well
// as wrong ones.
struct Seen : engine::Component {
  std::vector<std::string> log;
  void OnBecameVisible() override { log.push_back("visible"); }
  void OnBecameInvisible() override { log.push_back("invisible"); }
};

class RenderersTest : public rendertest::RenderTest {};

TEST_F(RenderersTest, VisibilityEventsFollowTheFrustumAndCullingMask) {
  auto* cam = GameObject::Create("Cam");
  cam->transform().SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographic = true;

  auto* ball = GameObject::Create("Ball");
  ball->AddComponent<engine::SpriteRenderer>();
  auto* seen = ball->AddComponent<Seen>();
  Frames(1);
  EXPECT_EQ(seen->log, (std::vector<std::string>{"visible"}));

  ball->transform().SetPosition({50, 0, 0});  // far right of a 17.8-wide view
  // Two frames out of view, but one "invisible" in the log: an event marks a change and is not
  // repeated while the state lasts.
  Frames(2);
  ball->transform().SetPosition({0, 0, 0});
  Frames(1);
  ball->SetLayer(8);
  // Clears only bit 8. The ball is back in the middle of the view, so its layer alone hides it.
  camera->cullingMask = ~(1 << 8);
  Frames(1);
  EXPECT_EQ(seen->log, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
  EXPECT_FALSE(ball->GetComponent<engine::SpriteRenderer>()->isVisible());
}

TEST_F(RenderersTest, ARendererSwitchedOffHearsNothingUntilSwitchedBackOn) {
  GameObject::Create("Cam")->AddComponent<engine::Camera>()->transform().SetPosition({0, 0, -10});
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B");
  auto* aRenderer = a->AddComponent<engine::SpriteRenderer>();
  b->AddComponent<engine::SpriteRenderer>();
  auto* aSeen = a->AddComponent<Seen>();
  auto* bSeen = b->AddComponent<Seen>();
  Frames(1);
  aRenderer->SetEnabled(false);
  Frames(2);
  // Switching off does not count as becoming invisible, so the log stays as it was through both
  // frames.
  EXPECT_EQ(aSeen->log, (std::vector<std::string>{"visible"}));
  aRenderer->SetEnabled(true);
  Frames(1);
  // The second "visible" follows the first with no "invisible" between them: a renderer switched
  // back on is reported afresh.
  EXPECT_EQ(aSeen->log, (std::vector<std::string>{"visible", "visible"}));
  // A renderer removed with its object is never tested again, and the others go on.
  engine::DestroyImmediate(a);
  b->transform().SetPosition({50, 0, 0});
  Frames(1);
  EXPECT_EQ(bSeen->log, (std::vector<std::string>{"visible", "invisible"}));
}

TEST_F(RenderersTest, TrailRecordsAgesAndClears) {
  auto* o = GameObject::Create("Ball");
  auto* trail = o->AddComponent<engine::TrailRenderer>();
  // 0.09 lies between two frame steps, so rounding cannot tip the count: points aged 0, 0.02,
  // 0.04, 0.06 and 0.08 stay and the one aged 0.10 goes.
  trail->time = 0.09f;
  for (int i = 0; i < 10; ++i) {
    o->transform().SetPosition({float(i), 0, 0});
    Frames(1);
  }
  // Points older than the trail's time are gone: 0.09 s at 0.02 s a frame keeps five.
  EXPECT_EQ(trail->positionCount(), 5);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  // With no lifetime, even the point of the current frame is not kept.
  trail->time = 0;
  Frames(1);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderersTest, ParticleVelocityOverLifetimeStaysInItsRange) {
  engine::Rand::InitState(7);
  auto* o = GameObject::Create("Fall");
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  // Start speed and shape radius are zero so that particles begin at the object and move only by
  // the velocity under test. Position divided by 0.1 then gives that velocity back: -0.25 means
  // -2.5.
  ps->startSpeed = 0;
  ps->shapeRadius = 0;
  ps->velocityOverLifetime.enabled = true;
  ps->velocityOverLifetime.x = engine::MinMaxCurve(-3, -1);
  // Stops the system's own emission, so the count below is exactly the 200 asked for.
  ps->Stop();
  ps->Emit(200);
  Frames(1, 0.1);  // one 0.1 s frame moves each particle by a tenth of its velocity
  ASSERT_EQ(ps->particleCount(), 200);
  // Both start outside the range of -3 to -1, so the first particle replaces them.
  float lo = 0, hi = -10;
  for (const auto& p : ps->particles()) {
    lo = std::min(lo, p.position.x / 0.1f);
    hi = std::max(hi, p.position.x / 0.1f);
  }
  EXPECT_GE(lo, -3.001f);
  EXPECT_LE(hi, -0.999f);
  EXPECT_LT(lo, -2.8f);  // the whole range is used
  EXPECT_GT(hi, -1.2f);
}

TEST_F(RenderersTest, AnAssetRegisteredByItsMakerIsMadeOnceWhenFirstNamed) {
  using engine::MaterialLibrary;
  int made = 0;
  // The maker is only stored here. The first Find runs it and later ones return the same object,
  // which the counter and the pointer comparison show together.
  MaterialLibrary::Register("Slow", [&made] {
    ++made;
    return std::make_shared<engine::Material>("Slow", engine::Color::blue());
  });
  EXPECT_EQ(made, 0);
  const auto first = MaterialLibrary::Find("Slow");
  ASSERT_TRUE(first);
  EXPECT_EQ(MaterialLibrary::Find("Slow"), first);
  EXPECT_EQ(made, 1);
  // A later asset of the same name wins over a maker not yet used.
  MaterialLibrary::Register("Late", [&made] {
    ++made;
    return std::make_shared<engine::Material>("Late");
  });
  MaterialLibrary::Register(std::make_shared<engine::Material>("Late", engine::Color::red()));
  EXPECT_EQ(MaterialLibrary::Find("Late")->color(), engine::Color::red());
  EXPECT_EQ(made, 1);
}

TEST_F(RenderersTest, SharedMaterialsUntilOneAsksForItsOwn) {
  // The loader finds component types and materials by name, so both must be registered before
  // LoadSceneNow reads the file.
  engine::RegisterRenderComponents();
  engine::MaterialLibrary::Register(std::make_shared<engine::Material>("Ground", engine::Color::green()));
  const char* scene = R"({ "scene": "t", "objects": [
      { "name": "A", "components": [ { "type": "MeshRenderer", "material": { "material": "Ground" } } ] },
      { "name": "B", "components": [ { "type": "MeshRenderer", "material": { "material": "Ground" } } ] } ] })";
  const std::string path = ::testing::TempDir() + "/materials.json";
  FILE* f = std::fopen(path.c_str(), "w");
  std::fputs(scene, f);
  std::fclose(f);
  ASSERT_FALSE(engine_->LoadSceneNow(path));
  auto* a = GameObject::Find("A")->GetComponent<engine::MeshRenderer>();
  auto* b = GameObject::Find("B")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(a->sharedMaterial, b->sharedMaterial);
  // Asking for material() gives A a copy of its own and points its sharedMaterial at it. Changing
  // the copy to red therefore leaves B on the green original.
  a->material()->SetColor(engine::Color::red());
  EXPECT_NE(a->sharedMaterial, b->sharedMaterial);
  EXPECT_EQ(b->sharedMaterial->color(), engine::Color::green());
  EXPECT_EQ(a->sharedMaterial->name, "Ground (Instance)");

  const std::string bad = ::testing::TempDir() + "/bad_material.json";
  f = std::fopen(bad.c_str(), "w");
  std::fputs(R"({ "scene": "t", "objects": [ { "name": "C", "components": [
      { "type": "MeshRenderer", "material": { "material": "Nowhere" } } ] } ] })", f);
  std::fclose(f);
  // The result is empty on success and holds the message on failure, so the bad name can be
  // checked by its text.
  const auto error = engine_->LoadSceneNow(bad);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("no material named 'Nowhere'"), std::string::npos);
  EXPECT_TRUE(GameObject::Find("A"));  // the scene that was loaded stays
}

}  // namespace
