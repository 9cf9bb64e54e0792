// NavMeshSystem: the scene's navigation — the baked mesh, the crowd that moves
// every NavMeshAgent, and the tile cache NavMeshObstacles carve. Battle code
// bakes at scene load with Bake(); it is created on first use.
//
// The crowd steps once per physics step with the fixed step (none while the
// time scale is 0), so agents move the same at any frame rate and in --seed runs.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/nav/nav_bake_settings.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_source_mesh.h"

namespace engine {

class Engine;
class NavCrowd;
class NavMeshAgent;
class NavMeshObstacle;

class NavMeshSystem : public EngineSystem {
 public:
  NavMeshSystem();
  ~NavMeshSystem() override;

  // The running engine's system, added to it on first use.
  static NavMeshSystem& Get();
  // The running engine's system if there is one.
  static NavMeshSystem* Find();

  // Replaces the scene's mesh with one baked from sources, and logs the time
  // it took. On bad input logs one error and keeps the mesh it had.
  bool Bake(const std::vector<NavMeshSourceMesh>& sources, const NavBakeSettings& settings = {});
  const NavMeshData* mesh() const { return mesh_.get(); }
  // The mesh, or null after logging (once) that none is baked.
  const NavMeshData* RequireMesh();

  void PhysicsStep(float step) override;
  void OnSceneUnloaded() override;

  // Agents and obstacles join while enabled.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void Register(NavMeshObstacle& obstacle);
  void Unregister(NavMeshObstacle& obstacle);

  // Operations of NavMeshAgent (which checks its own state first).
  bool SetDestination(NavMeshAgent& agent, const Vector3& target);
  void ResetPath(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, const Vector3& position);
  void SetNextPosition(NavMeshAgent& agent, const Vector3& position);
  const NavCrowd* crowd() const { return crowd_.get(); }

 private:
  bool Attach(NavMeshAgent& agent);
  void Replan(NavMeshAgent& agent);
  void SyncObstacle(NavMeshObstacle& obstacle);
  void DropObstacle(NavMeshObstacle& obstacle);
  void StepAgentBefore(NavMeshAgent& agent);
  void StepAgentAfter(NavMeshAgent& agent, float step);
  void ResetMembers();

  std::unique_ptr<NavMeshData> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::vector<Ref<NavMeshAgent>> agents_;
  std::vector<Ref<NavMeshObstacle>> obstacles_;
  bool warnedNoMesh_ = false;
};

}  // namespace engine
