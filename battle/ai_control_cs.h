// AI_Control_CS: the brain of an AI tank. Patrols waypoints along a navigation
// agent, searches for and chases the target the battle controller hands it, and
// publishes speed and turn orders for the drive and what it knows for the gun.
#pragma once

#include <vector>

#include "battle/tank_prop.h"
#include "platform/core/template.h"
#include "platform/core/type_builder.h"
#include "platform/math/vector3.h"
#include "vehicle/tank_contract.h"
#include "vehicle/tank_layers.h"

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

// Drive orders for one frame: forward rate 0 … 1, turn rate −1 … 1 (right positive).
struct DriveOrders {
  float speed = 0;
  float turn = 0;
};

// Steering toward a point given in the brain's own frame. With stopAndTurn the
// tank only turns; otherwise it slows for sharp turns and near the next path
// corner (cornerDistance), never below a quarter of the turn-limited rate.
DriveOrders SteerToward(const engine::Vector3& localPoint, bool stopAndTurn, float cornerDistance);

// How fast the agent may run ahead: full speed beside the tank, none once it is
// agentDistance away, so it waits for the tank to follow.
float AgentSpeed(float distanceToAgent, float agentDistance);

class AI_Control_CS : public vehicle::Tank_Brain {
 public:
  engine::Ref<engine::GameObject> waypointPack;
  float waypointRadius = 5;
  int patrolType = 1;
  bool noAttack = false;
  bool noChase = false;
  float visibilityRadius = 512;
  float detectCount = 0;
  float approachDistance = 128;
  float lostCount = 10;
  engine::Ref<engine::Transform> eyeTransform;
  engine::Ref<AI_Hand_Control_CS> handScript;
  engine::TemplateRef obstaclePrefab;
  engine::TemplateRef navMeshAgentPrefab;
  float agentDistance = 5;

  float speedOrder = 0;
  float turnOrder = 0;
  int actionType = 0;
  float targetAIUpperOffset = 0;
  engine::Ref<engine::Rigidbody> targetRigidbody;
  float targetDistance = 0;
  engine::Ref<engine::Transform> targetRoot;
  bool canAim = false;
  bool detectFlag = false;
  engine::Ref<engine::Transform> thisTransform;
  engine::Ref<engine::Transform> parentTransform;
  engine::Ref<engine::NavMeshAgent> navAgent;
  engine::Ref<engine::Transform> navAgentTransform;
  std::vector<engine::Vector3> wayPoints;
  int nextWayPoint = -1;
  float setDestCount = 0;
  float searchingCount = 0;
  float detectingCount = 0;
  engine::Ref<engine::Transform> targetTransform;
  float searchingInterval = 1;
  bool approachFlag = false;
  float losingCount = 0;
  bool obstacleFlag = false;
  int layerMask = vehicle::kCastMask;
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

  bool Check_for_Assigning(const TankProp& candidate);
  void Set_Target(const TankProp& target);
  void Cease_Fire();
  void Escape_Stuck();
  void Get_ID_Script(ID_Control_CS* identity);
  void Pause(bool isPaused) { SetEnabled(!isPaused); }
  void Destroy();

 private:
  void Create_NavMeshAgent();
  void Set_WayPoint();
  void Update_Next_WayPoint();
  void Search();
  bool Check_for_Searching(const engine::Vector3& point);
  bool Sight_Line_Clear(const engine::Vector3& point, const engine::Transform* wantedRoot);
  void Lost_Target();
  void WayPoint_Mode();
  void Chase_Mode();
  void Auto_Drive();
  void Set_Destination(const engine::Vector3& point);
  engine::Routine Obstacle_Timer();
};

}  // namespace battle
