/*
 * Builds AI scenes on top of the battle fixture. SetUp extends the base set-up by registering the
 * battle scene templates from the source tree's content folder. AITank spawns one of those
 * templates through Tank, looks up its brain with Brain and hands it a waypoint pack, which may be
 * null. A pack is a plain parent object with one child per point.
 */
#include "tests/battle/ai_fixture.h"

#include "battle/nav_bake.h"
#include "content/battle/battle_content.h"
#include "tests/support/source_root.h"

namespace battletest {

void AIScene::SetUp() {
  BattleScene::SetUp();
  content::battle_scene::RegisterBattleScene(engine(), testsupport::SourceRoot() + "/content");
}

void AIScene::BakedGround() {
  FlatGround();
  engine::GameObject::Create("Navigation")->AddComponent<battle::Nav_Bake_CS>();
}

engine::GameObject* AIScene::WaypointPack(const std::vector<engine::Vector3>& points) {
  engine::GameObject* pack = engine::GameObject::Create("Waypoints");
  // Children are created in the order of points, so the order of the vector is the order of the
  // pack.
  for (const engine::Vector3& p : points) engine::GameObject::Create("Point", &pack->transform())->transform().SetPosition(p);
  return pack;
}

engine::GameObject* AIScene::AITank(const engine::Vector3& at, float yaw, int relationship, engine::GameObject* pack) {
  engine::GameObject* tank = Tank("AI_Tank_A", at, yaw, false, relationship);
  battle::AI_Control_CS* brain = Brain(tank);
  // The brain is used without a check, so the template must carry an AI_Control_CS in its
  // hierarchy.
  brain->waypointPack = pack;
  brain->patrolType = 0;
  return tank;
}

battle::AI_Control_CS* AIScene::Brain(engine::GameObject* tank) {
  return tank->GetComponentInChildren<battle::AI_Control_CS>();
}

engine::GameObject* AIScene::IdleTank(const engine::Vector3& at, float yaw, int relationship) {
  return Tank("Tank_A", at, yaw, false, relationship);
}

}  // namespace battletest
