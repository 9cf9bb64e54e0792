/*
 * Builds a small battle for tests and drives it frame by frame. SetUp creates an engine with
 * physics, input and rendering, then registers the battle content read from the source tree. A
 * test then lays ground, adds a controller and tanks, presses buttons and runs frames. The lookup
 * helpers reach into a tank's hierarchy for the parts a test measures. Physics settings, input and
 * the time scale are global, so they are reset around each test.
 */
#include "tests/support/battle_fixture.h"

#include "content/battle/battle_types.h"
#include "content/tank/tank_builder.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_system.h"
#include "tests/support/source_root.h"
#include "vehicle/damage_control_cs.h"
#include "vehicle/turret_control_cs.h"
#include "vehicle/wheel_control_cs.h"

namespace battletest {

void BattleScene::SetUp() {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::Physics::ResetToDefaults();
  content::RegisterBattleTypes();
  engine_ = std::make_unique<engine::Engine>();
  engine_->AddSystem(std::make_unique<engine::PhysicsWorld>());
  engine_->AddSystem(std::make_unique<engine::InputSystem>());
  engine_->AddSystem(std::make_unique<engine::RenderSystem>());
  engine::CurrentInput().Reset();
  // Comes last because it registers the templates on the engine, where Tank later finds them by
  // name.
  content::tank::RegisterBattleContent(*engine_, testsupport::SourceRoot() + "/content");
}

void BattleScene::TearDown() {
  // The engine goes first, so no object is left to react when input and the time scale are reset.
  engine_.reset();
  engine::CurrentInput().Reset();
  engine::Time::SetTimeScale(1);
}

void BattleScene::FlatGround() {
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  // The box is 2 high and centred at y = -1, so its top lies exactly at y = 0. It reaches 200
  // units from the origin along x and z.
  ground->transform().SetPosition({0, -1, 0});
  ground->AddComponent<engine::BoxCollider>()->size = {400, 2, 400};
}

battle::Game_Controller_CS* BattleScene::Controller(const std::function<void(battle::Game_Controller_CS&)>& configure) {
  engine::GameObject* object = engine::GameObject::Create("Game_Controller");
  // Kept inactive while the caller's settings are applied, so the controller is set up with them
  // on activation. An empty function is accepted and leaves the defaults.
  object->SetActive(false);
  auto* controller = object->AddComponent<battle::Game_Controller_CS>();
  if (configure) configure(*controller);
  object->SetActive(true);
  return controller;
}

engine::GameObject* BattleScene::Tank(const std::string& templateName, const engine::Vector3& at, float yaw,
                                      bool isPlayer, int relationship) {
  engine::TemplateRef ref{engine_->FindTemplate(templateName)};
  engine::GameObject* tank = engine::Instantiate(ref, at, engine::Quaternion::Euler(0, yaw, 0));
  // The name must belong to a registered template whose root carries this component, as the result
  // is used unchecked. Both values are set after instantiation, so anything that runs during it
  // sees the template's own.
  auto* id = tank->GetComponent<battle::ID_Control_CS>();
  id->isPlayer = isPlayer;
  id->relationship = relationship;
  return tank;
}

void BattleScene::Hold(const std::string& button) const { engine::CurrentInput().SetButton(button, true); }
void BattleScene::Release(const std::string& button) const { engine::CurrentInput().SetButton(button, false); }
// Runs two frames: one with the button down and one with it up, so that polling code sees both the
// press and the release.
void BattleScene::Tap(const std::string& button) {
  Hold(button);
  Frames(1);
  Release(button);
  Frames(1);
}

void BattleScene::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
}

engine::Rigidbody* BattleScene::Hull(engine::GameObject* tank) {
  // The tank needs a child named "MainBody", because the result of Find is used unchecked.
  return tank->transform().Find("MainBody")->gameObject().GetComponent<engine::Rigidbody>();
}
vehicle::Wheel_Control_CS* BattleScene::Drive(engine::GameObject* tank) {
  return tank->GetComponentInChildren<vehicle::Wheel_Control_CS>();
}
vehicle::Turret_Control_CS* BattleScene::Turret(engine::GameObject* tank) {
  return tank->GetComponentInChildren<vehicle::Turret_Control_CS>();
}
vehicle::Damage_Control_CS* BattleScene::Damage(engine::GameObject* tank) {
  // Looks on the tank's root object only, while Drive and Turret search its children.
  return tank->GetComponent<vehicle::Damage_Control_CS>();
}
float BattleScene::ForwardSpeed(engine::GameObject* tank) {
  engine::Rigidbody* hull = Hull(tank);
  // Signed speed along the hull's facing: with forward (0, 0, 1), a velocity of (3, 0, 4) gives 4.
  // Reversing gives a negative value and sliding sideways gives zero.
  return engine::Vector3::Dot(hull->velocity(), hull->transform().forward());
}

}  // namespace battletest
