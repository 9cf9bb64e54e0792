/*
 * Decides each step whether a tank patrols its waypoints or chases a target, and turns that into
 * speedOrder and turnOrder. Think drives it: a timed Search updates detection and may switch
 * actionType, then WayPoint_Mode (0) or Chase_Mode (1) sets the destination and Auto_Drive steers.
 * With an agent, the tank follows the agent's position rather than the path corner. Start_Patrol
 * must run first to fill the waypoints, and Lost_Target is the common way back to patrol.
 */
#include "battle/ai_brain.h"

#include <cmath>

#include "battle/tank_prop.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/physics/rigidbody.h"

namespace battle {

using engine::Vector3;

// Turning costs speed: at an angle of 30 with the corner 10 away, turnRate is 0.5, speed is 0.5 *
// 0.625 = 0.3125 and turn is 0.5 towards the point's side. From 60 upwards the tank turns on the
// spot.
DriveOrders SteerToward(const Vector3& localPoint, bool stopAndTurn, float cornerDistance) {
  const float angle = Vector3::Angle(Vector3::forward(), Vector3(localPoint.x, 0, localPoint.z));
  const float side = engine::Mathf::Sign(localPoint.x);
  const float turnRate = angle <= 1 ? 0.0f : engine::Mathf::Clamp01(angle / 60);
  DriveOrders orders;
  orders.speed = stopAndTurn ? 0.0f : (1 - turnRate) * engine::Mathf::Lerp(0.25f, 1, cornerDistance / 20);
  orders.turn = side * turnRate;
  return orders;
}

// The agent slows as it gets ahead of the tank: 100 when together, 50 at half of agentDistance, 0
// at the full distance.
float AgentSpeed(float distanceToAgent, float agentDistance) {
  return engine::Mathf::Lerp(100, 0, distanceToAgent / agentDistance);
}

void AI_Brain::Start_Patrol(const Vector3& ownPosition, const std::string& ownerName) {
  wayPoints.clear();
  if (waypointPack) {
    for (const auto& child : waypointPack->children()) wayPoints.push_back(child->transform().position());
    if (wayPoints.empty())
      engine::Log::Warning("Waypoint pack '" + waypointPack->name() + "' has no waypoints; the tank holds its place.");
  }
  // Keeps the list non-empty, which Update_Next_WayPoint relies on when it indexes.
  if (wayPoints.empty()) wayPoints.push_back(ownPosition);
  if (patrolType != 0 && patrolType != 1) {
    engine::Log::Warning("patrolType " + std::to_string(patrolType) + " of '" + ownerName +
                         "' is neither 0 nor 1; its waypoints are visited in order.");
    patrolType = 0;
  }
  Update_Next_WayPoint();
}

void AI_Brain::Update_Next_WayPoint() {
  const int count = int(wayPoints.size());
  // With three points the order is 0, 1, 2, 0; the random choice may pick the current point again.
  if (patrolType == 0) nextWayPoint = nextWayPoint + 1 >= count ? 0 : nextWayPoint + 1;
  else nextWayPoint = engine::Rand::Range(0, count);
  Set_Destination(wayPoints[std::size_t(nextWayPoint)]);
}

void AI_Brain::Think() {
  if (Has_Agent()) Set_Agent_Speed(AgentSpeed(Vector3::Distance(Agent_Position(), thisTransform->position()), agentDistance));

  // A target removed from the scene (not merely destroyed) can no longer be searched for.
  if (targetTransform.expired()) Lost_Target();
  if (targetTransform) {
    searchingCount -= engine::Time::deltaTime();
    if (searchingCount < 0) {
      searchingCount = searchingInterval;
      Search();
    }
  }

  // Search may have dropped the target just above, so the mode is chosen only now; Chase_Mode
  // dereferences the target.
  if (actionType == 1) {
    if (targetTransform) Chase_Mode();
    else Lost_Target();
  } else {
    WayPoint_Mode();
  }

  // Comes last to override the mode's speed; the turn order stays.
  if (Hand_Stopped()) speedOrder = 0;
}

void AI_Brain::Search() {
  const Vector3 aimPoint = targetTransform->position() + targetTransform->up() * targetAIUpperOffset;
  // Refreshed only here, so Chase_Mode compares the distance of the latest search.
  targetDistance = Vector3::Distance(eyeTransform->position(), aimPoint);

  if (targetRoot && targetRoot->gameObject().CompareTag("Finish")) {
    Lost_Target();
    Ask_For_Assignment();
    return;
  }

  // Approximates the time since the previous search, as this runs once per interval and not each
  // frame.
  const float elapsed = engine::Time::deltaTime() + searchingInterval;
  if (targetDistance < visibilityRadius && Sight_Line_Clear(aimPoint, targetRoot.get())) {
    detectFlag = true;
    if (actionType == 1) {
      losingCount = lostCount;
      return;
    }
    // Sightings add up until one fails: with elapsed 0.5 and detectCount 1, the third in a row
    // gives 1.5 and locks on.
    detectingCount += elapsed;
    if (detectingCount > detectCount) {
      if (!noChase) actionType = 1;
      // Above Chase_Mode's limit of 1, so the first chase step sets the destination at once.
      setDestCount = 5;
      Lock_On(targetTransform.get());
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

// No hit means a clear line. A hit counts as clear only on the wanted root; one without a root
// blocks.
bool AI_Brain::Sight_Line_Clear(const Vector3& point, const engine::Transform* wantedRoot) {
  const std::optional<engine::Transform*> hitRoot = Line_Hit_Root(eyeTransform->position(), point, layerMask);
  if (!hitRoot) return true;
  return *hitRoot && wantedRoot && *hitRoot == wantedRoot;
}

bool AI_Brain::Check_for_Assigning(const vehicle::Tank_Record& candidate) {
  engine::Transform* body = candidate.bodyTransform.get();
  if (!body || !eyeTransform) return false;
  return Sight_Line_Clear(body->position() + body->up() * candidate.aiUpperOffset, body->root());
}

void AI_Brain::Set_Target(const vehicle::Tank_Record& target) {
  // Assigning the same target again must not reset its detection and losing counts.
  if (target.bodyTransform.get() == targetTransform.get()) return;
  Lost_Target();
  targetTransform = target.bodyTransform.get();
  targetRigidbody = target.bodyRigidbody.get();
  targetRoot = targetTransform ? targetTransform->root() : nullptr;
  targetAIUpperOffset = target.aiUpperOffset;
}

void AI_Brain::Lost_Target() {
  actionType = 0;
  // A zero searchingCount makes the next target be searched for as soon as time advances.
  setDestCount = searchingCount = 0;
  detectFlag = false;
  detectingCount = 0;
  approachFlag = false;
  losingCount = lostCount;
  targetTransform = nullptr;
  targetRigidbody = nullptr;
  targetRoot = nullptr;
  // The range check covers calls made before any waypoint exists.
  if (nextWayPoint >= 0 && nextWayPoint < int(wayPoints.size())) Set_Destination(wayPoints[std::size_t(nextWayPoint)]);
  Lock_Off();
}

void AI_Brain::WayPoint_Mode() {
  if (nextWayPoint < 0 || nextWayPoint >= int(wayPoints.size())) return;
  const Vector3 wayPoint = wayPoints[std::size_t(nextWayPoint)];
  std::optional<Vector3> corner = Steering_Target();
  if (Has_Agent() && !corner) {
    Reset_Path();
    Set_Destination(wayPoint);
    corner = Steering_Target();
  }
  if (Vector3::Distance(thisTransform->position(), wayPoint) < waypointRadius) {
    if (wayPoints.size() < 2) {
      speedOrder = turnOrder = 0;
      return;
    }
    Update_Next_WayPoint();
    // The destination has just changed, so the earlier corner is stale.
    corner = Steering_Target();
  }
  Auto_Drive(corner);
}

void AI_Brain::Chase_Mode() {
  std::optional<Vector3> corner = Steering_Target();
  if (Has_Agent() && !corner) {
    Reset_Path();
    Set_Destination(targetTransform->position());
    corner = Steering_Target();
  }
  setDestCount += engine::Time::deltaTime();
  if (setDestCount > 1) {
    Set_Destination(targetTransform->position());
    setDestCount = 0;
    corner = Steering_Target();
  }
  // An infinite approachDistance stops the tank to face its target wherever it is; a finite one
  // also requires canAim.
  approachFlag = std::isinf(approachDistance) && approachDistance > 0 ? true
                                                                      : targetDistance < approachDistance && canAim;
  Auto_Drive(corner);
}

void AI_Brain::Auto_Drive(const std::optional<Vector3>& corner) {
  Vector3 point;
  if (approachFlag) {
    // Needs a live target: Chase_Mode sets approachFlag only with one, and Lost_Target clears
    // both.
    point = targetTransform->position();
  } else {
    if (!corner) {
      speedOrder = turnOrder = 0;
      return;
    }
    point = Agent_Position();
  }
  const float cornerDistance = corner ? Vector3::Distance(thisTransform->position(), *corner) : 0.0f;
  const DriveOrders orders = SteerToward(thisTransform->InverseTransformPoint(point), approachFlag, cornerDistance);
  speedOrder = orders.speed;
  turnOrder = orders.turn;
}

void AI_Brain::Cease_Fire() {
  // The current position becomes the sole waypoint before Lost_Target runs, because that call
  // sends the tank to wayPoints[nextWayPoint].
  wayPoints.assign(1, thisTransform->position());
  nextWayPoint = 0;
  noAttack = true;
  Lost_Target();
}

}  // namespace battle
