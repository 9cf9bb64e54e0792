/*
 * Makes the AI types known to the engine and builds two kinds of template from code: the carving
 * obstacle, and tank variants with a brain, eye and hand added under the hull. AI_Rig_Parts
 * supplies the functions that add the brain and hand, so one builder serves different component
 * classes. The obstacle template has to be registered before the tank templates, because each tank
 * looks it up while it is being built.
 */
#include "battle/ai_registration.h"

#include "battle/ai_control_cs.h"
#include "battle/ai_hand_control_cs.h"
#include "battle/delete_timer_cs.h"
#include "battle/event_collider_cs.h"
#include "battle/mobile_difficulty_manager_cs.h"
#include "battle/nav_bake.h"
#include "battle/spawner_cs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

namespace battle {

namespace {
constexpr const char* kObstacleTemplate = "AI_Obstacle";
constexpr float kObstacleLife = 20;
}  // namespace

const AI_Rig_Parts& Single_Player_AI_Parts() {
  static const AI_Rig_Parts parts{
      [](engine::GameObject& core) { return core.AddComponent<AI_Control_CS>(); },
      [](engine::GameObject& hand) { return hand.AddComponent<AI_Hand_Control_CS>(); }};
  return parts;
}

void RegisterAIComponents() {
  engine::RegisterComponent<AI_Control_CS>("AI_Control_CS");
  engine::RegisterComponent<AI_Hand_Control_CS>("AI_Hand_Control_CS");
  engine::RegisterComponent<Spawner_CS>("Spawner_CS");
  engine::RegisterComponent<Event_Collider_CS>("Event_Collider_CS");
  engine::RegisterComponent<Mobile_Difficulty_Manager_CS>("Mobile_Difficulty_Manager_CS");
  engine::RegisterComponent<Nav_Bake_CS>("Nav_Bake_CS");
}

void RegisterAIObstacleTemplate(engine::Engine& engine) {
  // The callback creates a single object, so the first returned root is the whole template.
  auto roots = engine.BuildDormant([] {
    engine::GameObject* obstacle = engine::GameObject::Create(kObstacleTemplate);
    auto* carve = obstacle->AddComponent<engine::NavMeshObstacle>();
    carve->shape = engine::NavMeshObstacleShape::Box;
    carve->size = {3, 2, 4};
    // With a height of 2, a centre at 1 makes the box span 0 to 2 above the obstacle's origin.
    carve->center = {0, 1, 0};
    // Carving cuts the box out of the navigation mesh, so paths are led around it.
    carve->carving = true;
    obstacle->AddComponent<Delete_Timer_CS>()->lifeTime = kObstacleLife;
  });
  auto t = std::make_shared<engine::Template>();
  t->name = kObstacleTemplate;
  t->root = std::move(roots.front());
  engine.RegisterTemplate(t);
}

// Registration comes last, so a missing base template or hull body returns null with nothing
// registered under the new name.
std::shared_ptr<engine::Template> RegisterAITankTemplate(engine::Engine& engine, const std::string& baseName,
                                                         const std::string& name, const AI_Rig_Parts& parts) {
  std::shared_ptr<engine::Template> base = engine.FindTemplate(baseName);
  if (!base || !base->root) {
    engine::Log::Error("AI tank '" + name + "': there is no tank template '" + baseName + "'.");
    return nullptr;
  }
  auto t = std::make_shared<engine::Template>();
  t->name = name;
  t->root = engine.CopyTree(*base->root);
  t->root->SetName(name);
  // The first rigidbody found in the copied tree is taken as the hull, and the rig is hung below
  // and sized from it.
  auto* hullBody = t->root->GetComponentInChildren<engine::Rigidbody>(true);
  if (!hullBody) {
    engine::Log::Error("AI tank '" + name + "': tank template '" + baseName + "' has no hull body.");
    return nullptr;
  }
  engine::GameObject& hull = hullBody->gameObject();
  const auto* hullBox = hull.GetComponent<engine::BoxCollider>();
  const engine::Vector3 hullSize = hullBox ? hullBox->size : engine::Vector3{2, 1, 4};

  engine::GameObject* core = engine::GameObject::Create("AI_Core", &hull.transform());
  AI_Control_CS* brain = parts.brain(*core);
  // The eye looks over the turret, so its sight lines never start inside the tank.
  engine::GameObject* eye = engine::GameObject::Create("AI_Eye", &core->transform());
  eye->transform().SetLocalPosition({0, hullSize.y * 0.5f + 1.6f, 0});
  engine::GameObject* hand = engine::GameObject::Create("AI_Hand", &core->transform());
  // For a hull box 4 long, centred on its origin, the hand sits at 2 + 1.2 = 3.2; being 1.6 deep
  // it covers 2.4 to 4.0 and leaves a gap of 0.4 before the nose.
  hand->transform().SetLocalPosition({0, 0.3f, hullSize.z * 0.5f + 1.2f});
  auto* touch = hand->AddComponent<engine::BoxCollider>();
  touch->size = {hullSize.x, hullSize.y, 1.6f};
  touch->SetIsTrigger(true);
  AI_Hand_Control_CS* handScript = parts.hand(*hand);
  // Linked directly here, so the hand's Awake has no need to search the tank for its brain.
  handScript->aiScript = brain;
  // Both this link and handScript must be set before the brain awakes, or its Awake destroys it.
  brain->eyeTransform = &eye->transform();
  brain->handScript = handScript;
  brain->obstaclePrefab = {engine.FindTemplate(kObstacleTemplate)};
  engine.RegisterTemplate(t);
  return t;
}

}  // namespace battle
