// AI_Brain: an AI tank's modes and steering -- waypoint patrol, search, chase
// and the drive orders -- as a plain class shared by the single-player and the
// networked brain components. It holds the brain fields both twins keep; what it
// needs of the world (casts, the navigation agent, the turret lock, the
// controller's assignment, the contact sensor) it asks through the hooks its
// component implements. Set-up and timed routines stay with the component.
// The nine settings a spawner overrides come first, from AI_Settings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "battle/ai_settings.h"
#include "platform/math/vector3.h"
#include "vehicle/tank_contract.h"
#include "vehicle/tank_layers.h"

namespace engine {
class Rigidbody;
}

namespace battle {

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

class AI_Brain : public AI_Settings {
 public:
  engine::Ref<engine::Transform> eyeTransform;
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
  std::vector<engine::Vector3> wayPoints;
  int nextWayPoint = -1;
  float setDestCount = 0;
  float searchingCount = 0;
  float detectingCount = 0;
  engine::Ref<engine::Transform> targetTransform;
  float searchingInterval = 1;
  bool approachFlag = false;
  float losingCount = 0;
  int layerMask = vehicle::kCastMask;

  // The brain's reflected fields, in their order. A twin's component declares
  // the fields that are its own (the hand, the agent, the turret, the identity)
  // under the same names with its own types.
  template <class C>
  static void Reflect_Fields(engine::TypeBuilder<C>& t);

  bool Check_for_Assigning(const vehicle::Tank_Record& candidate);
  void Set_Target(const vehicle::Tank_Record& target);
  void Cease_Fire();

 protected:
  ~AI_Brain() = default;

  // Start: the waypoints from the pack (or the brain's own place), then the first one.
  void Start_Patrol(const engine::Vector3& ownPosition, const std::string& ownerName);
  // One frame of the brain: pace the agent, search, then chase or patrol.
  void Think();
  void Update_Next_WayPoint();
  void Lost_Target();

  // Casts: what a line between the points first hits, as that thing's root
  // (null when the hit has none); nullopt when nothing is hit.
  virtual std::optional<engine::Transform*> Line_Hit_Root(const engine::Vector3& from, const engine::Vector3& to,
                                                          int mask) = 0;
  // Navigation; without an agent there is no path and nothing to steer.
  virtual bool Has_Agent() const = 0;
  virtual engine::Vector3 Agent_Position() const = 0;
  virtual void Set_Agent_Speed(float speed) = 0;
  // The path corner the agent leads the tank to next; nullopt without a path.
  virtual std::optional<engine::Vector3> Steering_Target() const = 0;
  virtual void Reset_Path() = 0;
  virtual void Set_Destination(const engine::Vector3& point) = 0;
  // Locking the turret onto the target, and letting it go.
  virtual void Lock_On(engine::Transform* target) = 0;
  virtual void Lock_Off() = 0;
  // The target was found destroyed: ask the controller for a new one at once.
  virtual void Ask_For_Assignment() = 0;
  // The contact sensor holds the tank.
  virtual bool Hand_Stopped() const = 0;

 private:
  void Search();
  bool Sight_Line_Clear(const engine::Vector3& point, const engine::Transform* wantedRoot);
  void WayPoint_Mode();
  void Chase_Mode();
  // Steers for the route's next corner, asked for once a frame and again only after the route is set anew.
  void Auto_Drive(const std::optional<engine::Vector3>& corner);
};

template <class C>
void AI_Brain::Reflect_Fields(engine::TypeBuilder<C>& t) {
  t.field("waypointPack", &C::waypointPack)
      .field("waypointRadius", &C::waypointRadius)
      .field("patrolType", &C::patrolType)
      .field("noAttack", &C::noAttack)
      .field("noChase", &C::noChase)
      .field("visibilityRadius", &C::visibilityRadius)
      .field("detectCount", &C::detectCount)
      .field("approachDistance", &C::approachDistance)
      .field("lostCount", &C::lostCount)
      .field("eyeTransform", &C::eyeTransform)
      .field("handScript", &C::handScript)
      .field("obstaclePrefab", &C::obstaclePrefab)
      .field("navMeshAgentPrefab", &C::navMeshAgentPrefab)
      .field("agentDistance", &C::agentDistance)
      .field("speedOrder", &C::speedOrder)
      .field("turnOrder", &C::turnOrder)
      .field("actionType", &C::actionType)
      .field("targetAIUpperOffset", &C::targetAIUpperOffset)
      .field("targetRigidbody", &C::targetRigidbody)
      .field("targetDistance", &C::targetDistance)
      .field("targetRoot", &C::targetRoot)
      .field("canAim", &C::canAim)
      .field("detectFlag", &C::detectFlag)
      .field("navAgentTransform", &C::navAgentTransform)
      .field("wayPoints", &C::wayPoints)
      .field("nextWayPoint", &C::nextWayPoint)
      .field("setDestCount", &C::setDestCount)
      .field("searchingCount", &C::searchingCount)
      .field("detectingCount", &C::detectingCount)
      .field("targetTransform", &C::targetTransform)
      .field("searchingInterval", &C::searchingInterval)
      .field("approachFlag", &C::approachFlag)
      .field("losingCount", &C::losingCount)
      .field("obstacleFlag", &C::obstacleFlag)
      .field("layerMask", &C::layerMask);
}

}  // namespace battle
