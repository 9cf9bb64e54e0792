// Scenario fixture for the AI and spawner tests: the battle fixture plus the AI
// components and templates, a baked navigation mesh on the flat ground, and
// waypoint packs made on the spot.
#pragma once

#include <vector>

#include "battle/ai_control_cs.h"
#include "tests/support/battle_fixture.h"

namespace battletest {

class AIScene : public BattleScene {
 protected:
  void SetUp() override;
  // Flat ground with the navigation mesh baked from it.
  void BakedGround();
  engine::GameObject* WaypointPack(const std::vector<engine::Vector3>& points);
  // An AI tank of the given team whose brain patrols pack (if any) in order.
  engine::GameObject* AITank(const engine::Vector3& at, float yaw, int relationship, engine::GameObject* pack = nullptr);
  static battle::AI_Control_CS* Brain(engine::GameObject* tank);
  // A player-team tank nobody drives.
  engine::GameObject* IdleTank(const engine::Vector3& at, float yaw, int relationship);
};

}  // namespace battletest
