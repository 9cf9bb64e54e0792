// NavMeshAgent: a body that walks the baked navigation mesh toward a
// destination, steering around other agents. The AI brain reads its path
// corners; with updatePosition off it only plans, from the position the game sets.
#pragma once

#include <optional>

#include "platform/core/type_builder.h"
#include "platform/nav/nav_mesh_path.h"

namespace engine {

class NavMeshSystem;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;          // units per second
  float angularSpeed = 120;    // degrees per second, with updateRotation
  float acceleration = 8;      // units per second squared
  float stoppingDistance = 0;  // stop this far (along the path) before the destination
  float radius = 0.5f;
  float height = 2.0f;
  bool isStopped = false;      // keeps the path but brakes to a stand
  bool updatePosition = true;  // the agent moves its transform
  bool updateRotation = true;  // the agent turns its transform toward its motion

  static void Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("updatePosition", &NavMeshAgent::updatePosition)
        .field("updateRotation", &NavMeshAgent::updateRotation);
  }

  void OnEnable() override;
  void OnDisable() override;

  // Plans a path at once; false (with one warning) when the agent or the
  // destination is off the mesh or no path leads there. The old path then stays.
  bool SetDestination(const Vector3& target);
  // Where the current path ends (on the mesh); the agent's position without one.
  Vector3 destination() const;
  void ResetPath();
  bool hasPath() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const;
  // Along the path's corners; 0 without a path.
  float remainingDistance() const;
  Vector3 velocity() const;
  Vector3 desiredVelocity() const;
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // The corner points from the agent to the destination.
  NavMeshPath path() const;
  // The path corner the agent steered for in the crowd's last step, or on the
  // path planned since (the destination on the last leg); nullopt without a path.
  std::optional<Vector3> steeringTarget() const;

  // The agent's simulated position. Setting it slides the agent over the mesh
  // to that point and keeps the path (how a game-driven body is followed).
  Vector3 nextPosition() const;
  void SetNextPosition(const Vector3& position);
  // Puts the agent on the mesh at position and plans afresh to its destination.
  bool Warp(const Vector3& position);

 private:
  friend class NavMeshSystem;
  NavMeshSystem* system_ = nullptr;
  int crowdIndex_ = -1;
  bool hasDestination_ = false;
  Vector3 destination_;  // on the mesh, kept for replanning
  Vector3 lastWritten_;  // where the agent last put its transform
  bool warnedOffMesh_ = false;
  bool warnedNoPath_ = false;
};

}  // namespace engine
