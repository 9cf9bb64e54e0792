/*
 * Links an agent component to the navigation system. Commands go through system_ and do nothing or
 * return false while it is null; the state readers ask the crowd for the slot crowdIndex_. The
 * readers test that index alone before using system_ and its crowd, so all three must be valid
 * whenever the index is 0 or more.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <limits>

#include "platform/core/game_object.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh_system.h"

namespace engine {

void NavMeshAgent::OnEnable() { NavMeshSystem::Get().Register(*this); }

void NavMeshAgent::OnDisable() {
  if (system_) system_->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) { return system_ && system_->SetDestination(*this, target); }

Vector3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : nextPosition(); }

void NavMeshAgent::ResetPath() {
  if (system_) system_->ResetPath(*this);
}

bool NavMeshAgent::hasPath() const { return isOnNavMesh() && system_->crowd()->hasPath(crowdIndex_); }

bool NavMeshAgent::pathPending() const { return isOnNavMesh() && system_->crowd()->pathPending(crowdIndex_); }

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  // A true hasPath() also proves that the agent has a crowd slot, which the next line relies on.
  if (!hasPath()) return NavMeshPathStatus::PathInvalid;
  return system_->crowd()->partial(crowdIndex_) ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const {
  // Infinity keeps a "close enough" test from passing while the plan is pending; a length of 0
  // would read as arrived.
  if (pathPending()) return std::numeric_limits<float>::infinity();
  const NavMeshPath p = path();
  float length = 0;
  // Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7; fewer than two corners give 0.
  for (std::size_t i = 1; i < p.corners.size(); ++i) length += Vector3::Distance(p.corners[i - 1], p.corners[i]);
  return length;
}

Vector3 NavMeshAgent::velocity() const { return isOnNavMesh() ? system_->crowd()->velocity(crowdIndex_) : Vector3{}; }

Vector3 NavMeshAgent::desiredVelocity() const {
  return isOnNavMesh() ? system_->crowd()->desiredVelocity(crowdIndex_) : Vector3{};
}

NavMeshPath NavMeshAgent::path() const {
  NavMeshPath p;
  if (!isOnNavMesh()) return p;
  system_->crowd()->Corners(crowdIndex_, p.corners);
  p.status = pathStatus();
  return p;
}

std::optional<Vector3> NavMeshAgent::steeringTarget() const {
  Vector3 corner;
  if (!isOnNavMesh() || !system_->crowd()->SteeringTarget(crowdIndex_, corner)) return std::nullopt;
  return corner;
}

Vector3 NavMeshAgent::nextPosition() const {
  return isOnNavMesh() ? system_->crowd()->position(crowdIndex_) : transform().position();
}

void NavMeshAgent::SetNextPosition(const Vector3& position) {
  if (system_) system_->SetNextPosition(*this, position);
}

bool NavMeshAgent::Warp(const Vector3& position) { return system_ && system_->Warp(*this, position); }

}  // namespace engine
