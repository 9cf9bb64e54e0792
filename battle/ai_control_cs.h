// AI_Control_CS: the brain of an AI tank. Patrols waypoints along a navigation
// agent, searches for and chases the target the battle controller hands it, and
// publishes speed and turn orders for the drive and what it knows for the gun.
// The modes and steering are AI_Brain's; this component sets up the agent, owns
// the obstacle timer and answers the brain's hooks with the engine.
#pragma once

#include <optional>
#include <vector>

#include "battle/ai_brain.h"
#include "platform/core/template.h"
#include "platform/core/type_builder.h"
#include "platform/math/vector3.h"
#include "vehicle/tank_contract.h"

namespace engine {
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace vehicle {
class Turret_Control_CS;
}

namespace battle {

class AI_Hand_Control_CS;
class ID_Control_CS;

class AI_Control_CS : public engine::Component, public vehicle::Tank_Brain, public AI_Brain {
 public:
  engine::Ref<AI_Hand_Control_CS> handScript;
  engine::TemplateRef obstaclePrefab;
  engine::TemplateRef navMeshAgentPrefab;
  engine::Ref<engine::Transform> parentTransform;
  engine::Ref<engine::NavMeshAgent> navAgent;
  engine::Ref<engine::Transform> navAgentTransform;
  bool obstacleFlag = false;
  engine::Ref<vehicle::Turret_Control_CS> turretScript;
  engine::Ref<ID_Control_CS> idScript;

  static void Reflect(engine::TypeBuilder<AI_Control_CS>& t);

  float Speed_Order() const override { return speedOrder; }
  float Turn_Order() const override { return turnOrder; }
  bool Target_Detected() const override { return detectFlag; }
  engine::Transform* Target_Root() const override { return targetRoot.get(); }
  engine::Rigidbody* Target_Rigidbody() const override;
  float Target_Distance() const override { return targetDistance; }
  float Target_Upper_Offset() const override { return targetAIUpperOffset; }
  bool Can_Aim() const override { return canAim; }
  void Set_Can_Aim(bool value) override { canAim = value; }

  void Awake() override;
  void Start() override;
  void Update() override;

  void Escape_Stuck();
  void Get_ID_Script(ID_Control_CS* identity);
  void Pause(bool isPaused) { SetEnabled(!isPaused); }
  void Destroy();

 private:
  void Create_NavMeshAgent();
  engine::Routine Obstacle_Timer();

  std::optional<engine::Transform*> Line_Hit_Root(const engine::Vector3& from, const engine::Vector3& to,
                                                  int mask) override;
  bool Has_Agent() const override;
  engine::Vector3 Agent_Position() const override;
  void Set_Agent_Speed(float speed) override;
  std::optional<engine::Vector3> Steering_Target() const override;
  void Reset_Path() override;
  void Set_Destination(const engine::Vector3& point) override;
  void Lock_On(engine::Transform* target) override;
  void Lock_Off() override;
  void Ask_For_Assignment() override;
  bool Hand_Stopped() const override;
};

}  // namespace battle
