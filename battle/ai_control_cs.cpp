#include "battle/ai_control_cs.h"

#include <cmath>

#include "battle/ai_hand_control_cs.h"
#include "battle/game_controller_cs.h"
#include "battle/id_control_cs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/turret_control_cs.h"

namespace battle {

using engine::Vector3;

DriveOrders SteerToward(const Vector3& localPoint, bool stopAndTurn, float cornerDistance) {
  const float angle = Vector3::Angle(Vector3::forward(), Vector3(localPoint.x, 0, localPoint.z));
  const float side = engine::Mathf::Sign(localPoint.x);
  const float turnRate = angle <= 1 ? 0.0f : engine::Mathf::Clamp01(angle / 60);
  DriveOrders orders;
  orders.speed = stopAndTurn ? 0.0f : (1 - turnRate) * engine::Mathf::Lerp(0.25f, 1, cornerDistance / 20);
  orders.turn = side * turnRate;
  return orders;
}

float AgentSpeed(float distanceToAgent, float agentDistance) {
  return engine::Mathf::Lerp(100, 0, distanceToAgent / agentDistance);
}

void AI_Control_CS::Reflect(engine::TypeBuilder<AI_Control_CS>& t) {
  t.field("waypointPack", &AI_Control_CS::waypointPack)
      .field("waypointRadius", &AI_Control_CS::waypointRadius)
      .field("patrolType", &AI_Control_CS::patrolType)
      .field("noAttack", &AI_Control_CS::noAttack)
      .field("noChase", &AI_Control_CS::noChase)
      .field("visibilityRadius", &AI_Control_CS::visibilityRadius)
      .field("detectCount", &AI_Control_CS::detectCount)
      .field("approachDistance", &AI_Control_CS::approachDistance)
      .field("lostCount", &AI_Control_CS::lostCount)
      .field("eyeTransform", &AI_Control_CS::eyeTransform)
      .field("handScript", &AI_Control_CS::handScript)
      .field("obstaclePrefab", &AI_Control_CS::obstaclePrefab)
      .field("navMeshAgentPrefab", &AI_Control_CS::navMeshAgentPrefab)
      .field("agentDistance", &AI_Control_CS::agentDistance)
      .field("speedOrder", &AI_Control_CS::speedOrder)
      .field("turnOrder", &AI_Control_CS::turnOrder)
      .field("actionType", &AI_Control_CS::actionType)
      .field("targetAIUpperOffset", &AI_Control_CS::targetAIUpperOffset)
      .field("targetRigidbody", &AI_Control_CS::targetRigidbody)
      .field("targetDistance", &AI_Control_CS::targetDistance)
      .field("targetRoot", &AI_Control_CS::targetRoot)
      .field("canAim", &AI_Control_CS::canAim)
      .field("detectFlag", &AI_Control_CS::detectFlag)
      .field("navAgentTransform", &AI_Control_CS::navAgentTransform)
      .field("wayPoints", &AI_Control_CS::wayPoints)
      .field("nextWayPoint", &AI_Control_CS::nextWayPoint)
      .field("setDestCount", &AI_Control_CS::setDestCount)
      .field("searchingCount", &AI_Control_CS::searchingCount)
      .field("detectingCount", &AI_Control_CS::detectingCount)
      .field("targetTransform", &AI_Control_CS::targetTransform)
      .field("searchingInterval", &AI_Control_CS::searchingInterval)
      .field("approachFlag", &AI_Control_CS::approachFlag)
      .field("losingCount", &AI_Control_CS::losingCount)
      .field("obstacleFlag", &AI_Control_CS::obstacleFlag)
      .field("layerMask", &AI_Control_CS::layerMask)
      .message("Get_ID_Script", &AI_Control_CS::Get_ID_Script)
      .message("Pause", &AI_Control_CS::Pause)
      .message("Destroy", &AI_Control_CS::Destroy);
}

engine::Rigidbody* AI_Control_CS::Target_Rigidbody() const { return targetRigidbody.get(); }

void AI_Control_CS::Awake() {
  thisTransform = &transform();
  parentTransform = transform().parent();
  if (!eyeTransform) {
    engine::Log::Error("'AI_Eye' is not assigned.");
    engine::DestroyImmediate(this);
    return;
  }
  if (!handScript) {
    engine::Log::Error("'AI_Hand' is not assigned.");
    engine::DestroyImmediate(this);
    return;
  }
  if (parentTransform) turretScript = parentTransform->gameObject().GetComponentInChildren<vehicle::Turret_Control_CS>();
  Create_NavMeshAgent();
  if (auto* own = GetComponent<engine::NavMeshAgent>()) engine::DestroyImmediate(own);
}

void AI_Control_CS::Create_NavMeshAgent() {
  engine::Transform* root = parentTransform ? parentTransform->parent() : nullptr;
  const Vector3 position = transform().position();
  const engine::Quaternion rotation = transform().rotation();
  engine::NavMeshAgent* agent = nullptr;
  if (navMeshAgentPrefab) {
    if (engine::GameObject* made = engine::Instantiate(navMeshAgentPrefab, position, rotation, root))
      agent = made->GetComponentInChildren<engine::NavMeshAgent>();
  } else {
    engine::GameObject* made = engine::GameObject::Create("AI_NavMeshAgent_Object", root);
    made->transform().SetPositionAndRotation(position, rotation);
    agent = made->AddComponent<engine::NavMeshAgent>();
  }
  if (!agent) return;
  agent->acceleration = 120;
  navAgent = agent;
  navAgentTransform = &agent->transform();
}

void AI_Control_CS::Start() {
  Set_WayPoint();
  Update_Next_WayPoint();
}

void AI_Control_CS::Set_WayPoint() {
  wayPoints.clear();
  if (waypointPack) {
    for (const auto& child : waypointPack->children()) wayPoints.push_back(child->transform().position());
    if (wayPoints.empty())
      engine::Log::Warning("Waypoint pack '" + waypointPack->name() + "' has no waypoints; the tank holds its place.");
  }
  if (wayPoints.empty()) wayPoints.push_back(transform().position());
  if (patrolType != 0 && patrolType != 1) {
    engine::Log::Warning("patrolType " + std::to_string(patrolType) + " of '" + gameObject().name() +
                         "' is neither 0 nor 1; its waypoints are visited in order.");
    patrolType = 0;
  }
}

void AI_Control_CS::Update_Next_WayPoint() {
  const int count = int(wayPoints.size());
  if (patrolType == 0) nextWayPoint = nextWayPoint + 1 >= count ? 0 : nextWayPoint + 1;
  else nextWayPoint = engine::Rand::Range(0, count);
  Set_Destination(wayPoints[std::size_t(nextWayPoint)]);
}

void AI_Control_CS::Set_Destination(const Vector3& point) {
  if (navAgent) navAgent->SetDestination(point);
}

void AI_Control_CS::Update() {
  if (navAgent)
    navAgent->speed = AgentSpeed(Vector3::Distance(navAgentTransform->position(), thisTransform->position()), agentDistance);

  // A target removed from the scene (not merely destroyed) can no longer be searched for.
  if (targetTransform.expired()) Lost_Target();
  if (targetTransform) {
    searchingCount -= engine::Time::deltaTime();
    if (searchingCount < 0) {
      searchingCount = searchingInterval;
      Search();
    }
  }

  if (actionType == 1) {
    if (targetTransform) Chase_Mode();
    else Lost_Target();
  } else {
    WayPoint_Mode();
  }

  if (handScript && handScript->stopFlag) speedOrder = 0;
}

void AI_Control_CS::Search() {
  const Vector3 aimPoint = targetTransform->position() + targetTransform->up() * targetAIUpperOffset;
  targetDistance = Vector3::Distance(eyeTransform->position(), aimPoint);

  if (targetRoot && targetRoot->gameObject().CompareTag("Finish")) {
    Lost_Target();
    if (idScript && idScript->controllerScript) idScript->controllerScript->Call_Assign_Target();
    return;
  }

  const float elapsed = engine::Time::deltaTime() + searchingInterval;
  if (targetDistance < visibilityRadius && Check_for_Searching(aimPoint)) {
    detectFlag = true;
    if (actionType == 1) {
      losingCount = lostCount;
      return;
    }
    detectingCount += elapsed;
    if (detectingCount > detectCount) {
      if (!noChase) actionType = 1;
      setDestCount = 5;
      if (turretScript) turretScript->AI_Lock_On(targetTransform.get());
    }
    return;
  }

  detectFlag = false;
  detectingCount = 0;
  if (actionType == 1) {
    losingCount -= elapsed;
    if (losingCount < 0) Lost_Target();
  }
}

bool AI_Control_CS::Sight_Line_Clear(const Vector3& point, const engine::Transform* wantedRoot) {
  engine::RaycastHit hit;
  if (!engine::Physics::Linecast(eyeTransform->position(), point, hit, layerMask)) return true;
  engine::Transform* hitTransform = hit.transform();
  return hitTransform && wantedRoot && hitTransform->root() == wantedRoot;
}

bool AI_Control_CS::Check_for_Searching(const Vector3& point) { return Sight_Line_Clear(point, targetRoot.get()); }

bool AI_Control_CS::Check_for_Assigning(const TankProp& candidate) {
  engine::Transform* body = candidate.bodyTransform.get();
  if (!body || !eyeTransform) return false;
  return Sight_Line_Clear(body->position() + body->up() * candidate.aiUpperOffset, body->root());
}

void AI_Control_CS::Set_Target(const TankProp& target) {
  if (target.bodyTransform.get() == targetTransform.get()) return;
  Lost_Target();
  targetTransform = target.bodyTransform.get();
  targetRigidbody = target.bodyRigidbody.get();
  targetRoot = targetTransform ? targetTransform->root() : nullptr;
  targetAIUpperOffset = target.aiUpperOffset;
}

void AI_Control_CS::Lost_Target() {
  actionType = 0;
  setDestCount = searchingCount = 0;
  detectFlag = false;
  detectingCount = 0;
  approachFlag = false;
  losingCount = lostCount;
  targetTransform = nullptr;
  targetRigidbody = nullptr;
  targetRoot = nullptr;
  if (nextWayPoint >= 0 && nextWayPoint < int(wayPoints.size())) Set_Destination(wayPoints[std::size_t(nextWayPoint)]);
  if (turretScript) turretScript->AI_Lock_Off();
}

void AI_Control_CS::WayPoint_Mode() {
  if (nextWayPoint < 0 || nextWayPoint >= int(wayPoints.size())) return;
  const Vector3 wayPoint = wayPoints[std::size_t(nextWayPoint)];
  if (navAgent && navAgent->path().corners.empty()) {
    navAgent->ResetPath();
    navAgent->SetDestination(wayPoint);
  }
  if (Vector3::Distance(thisTransform->position(), wayPoint) < waypointRadius) {
    if (wayPoints.size() < 2) {
      speedOrder = turnOrder = 0;
      return;
    }
    Update_Next_WayPoint();
  }
  Auto_Drive();
}

void AI_Control_CS::Chase_Mode() {
  if (navAgent && navAgent->path().corners.empty()) {
    navAgent->ResetPath();
    navAgent->SetDestination(targetTransform->position());
  }
  setDestCount += engine::Time::deltaTime();
  if (setDestCount > 1) {
    Set_Destination(targetTransform->position());
    setDestCount = 0;
  }
  approachFlag = std::isinf(approachDistance) && approachDistance > 0 ? true
                                                                      : targetDistance < approachDistance && canAim;
  Auto_Drive();
}

void AI_Control_CS::Auto_Drive() {
  const engine::NavMeshPath path = navAgent ? navAgent->path() : engine::NavMeshPath{};
  const std::vector<Vector3>& corners = path.corners;
  Vector3 point;
  if (approachFlag) {
    point = targetTransform->position();
  } else {
    if (corners.empty()) {
      speedOrder = turnOrder = 0;
      return;
    }
    point = navAgentTransform->position();
  }
  const float cornerDistance =
      corners.empty() ? 0.0f : Vector3::Distance(thisTransform->position(), corners[corners.size() > 1 ? 1 : 0]);
  const DriveOrders orders = SteerToward(thisTransform->InverseTransformPoint(point), approachFlag, cornerDistance);
  speedOrder = orders.speed;
  turnOrder = orders.turn;
}

void AI_Control_CS::Escape_Stuck() {
  if (navAgent) navAgent->Warp(thisTransform->position());
  if (!obstacleFlag && engine::Rand::Range(0, 3) == 0) {
    obstacleFlag = true;
    if (obstaclePrefab) engine::Instantiate(obstaclePrefab, thisTransform->position(), thisTransform->rotation());
    StartRoutine(Obstacle_Timer());
    return;
  }
  if (actionType == 0) Update_Next_WayPoint();
}

engine::Routine AI_Control_CS::Obstacle_Timer() {
  co_await engine::WaitForSeconds{20};
  obstacleFlag = false;
}

void AI_Control_CS::Cease_Fire() {
  wayPoints.assign(1, thisTransform->position());
  nextWayPoint = 0;
  noAttack = true;
  Lost_Target();
}

void AI_Control_CS::Get_ID_Script(ID_Control_CS* identity) { idScript = identity; }

void AI_Control_CS::Destroy() {
  if (navAgentTransform) engine::Destroy(&navAgentTransform->gameObject());
  engine::Destroy(&gameObject());
}

}  // namespace battle
