/*
 * Keeps navigating components and the scene's baked mesh in step. Agents and obstacles hold only a
 * crowd index or carve reference into the crowd and mesh, so Bake and OnSceneUnloaded clear those
 * handles whenever they drop both objects. Each physics step goes from transforms to crowd and
 * back: obstacles are synced, changed tiles trigger new plans, agents hand in their speed, the
 * crowd moves, and the results are written to the transforms. An agent's lastWritten_ separates
 * the system's own writes from moves made elsewhere.
 */
#include "platform/nav/nav_mesh_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_mesh_obstacle.h"

namespace engine {

namespace {

constexpr int kMaxCrowd = 256;          // agents plus steer-around obstacles
constexpr float kMovedEpsilon = 1e-3f;  // a transform moved by someone else than the agent

std::string Format(const Vector3& v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

std::string Who(const Component& c, const char* type) {
  return std::string(type) + " on '" + c.gameObject().path() + "'";
}

float HorizontalDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

NavCrowd::Params AgentParams(const NavMeshAgent& a, float speed) {
  return {a.radius, a.height, std::max(speed, 0.0f), std::max(a.acceleration, 0.0f), true};
}

// Drops references whose component is gone. Loops that dereference list entries unchecked must run
// after this.
template <class T>
void Compact(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

}  // namespace

// Defined here because the header only forward-declares NavCrowd, which unique_ptr needs complete
// to destroy. Members die in reverse order, so the crowd goes before the mesh it was built on.
NavMeshSystem::NavMeshSystem() = default;
NavMeshSystem::~NavMeshSystem() = default;

NavMeshSystem& NavMeshSystem::Get() {
  Engine& engine = Engine::Get();
  if (auto* system = engine.GetSystem<NavMeshSystem>()) return *system;
  return *engine.AddSystem(std::make_unique<NavMeshSystem>());
}

NavMeshSystem* NavMeshSystem::Find() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->GetSystem<NavMeshSystem>() : nullptr;
}

// Builds before touching any state, so a failure leaves the old mesh, crowd and paths in use.
// Success clears every agent's destination, which callers must then set again.
bool NavMeshSystem::Bake(const std::vector<NavMeshSourceMesh>& sources, const NavBakeSettings& settings) {
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  std::unique_ptr<NavMeshData> baked = NavMeshBuilder::Build(sources, settings, error);
  if (!baked) {
    Log::Error("Navigation mesh not baked: " + error + ".");
    return false;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  ResetMembers();
  // The crowd was constructed on the old mesh, so it has to go before that mesh is replaced.
  crowd_.reset();
  mesh_ = std::move(baked);
  crowd_ = std::make_unique<NavCrowd>(*mesh_, kMaxCrowd);
  warnedNoMesh_ = false;
  const int polygons = mesh_->polygonCount();
  Log::InfoTimed("Navigation mesh baked", " in " + std::to_string(ms.count()) + " ms",
                 " (" + std::to_string(mesh_->tileCount()) + " tiles, " + std::to_string(polygons) + " polygons)");
  if (polygons == 0) Log::Warning("Navigation mesh has no walkable polygons: agents cannot move.");

  Compact(agents_);
  Compact(obstacles_);
  // Obstacles are applied and tiles updated before agents attach, so that agents are not placed on
  // ground about to be cut away.
  for (auto& obstacle : obstacles_) SyncObstacle(*obstacle);
  mesh_->UpdateTiles();
  for (auto& agent : agents_) Attach(*agent);
  return true;
}

// A successful bake or a scene unload clears warnedNoMesh_, so a later spell without a mesh is
// reported again.
const NavMeshData* NavMeshSystem::RequireMesh() {
  if (!mesh_ && !warnedNoMesh_) {
    Log::Warning("No navigation mesh is baked: agents cannot plan paths.");
    warnedNoMesh_ = true;
  }
  return mesh_.get();
}

// Forgets handles without removing them one by one, since both callers drop the whole crowd and
// mesh. The components stay registered, and -1 and 0 mark them as not placed, so a later bake can
// place them again.
void NavMeshSystem::ResetMembers() {
  for (auto& agent : agents_)
    if (agent) agent->crowdIndex_ = -1, agent->hasDestination_ = false;
  for (auto& obstacle : obstacles_)
    if (obstacle) obstacle->carveRef_ = 0, obstacle->crowdIndex_ = -1;
}

void NavMeshSystem::OnSceneUnloaded() {
  ResetMembers();
  crowd_.reset();
  mesh_.reset();
  warnedNoMesh_ = false;
}

// ---------------------------------------------------------------- agents

void NavMeshSystem::Register(NavMeshAgent& agent) {
  agent.system_ = this;
  agents_.push_back(&agent);
  // Starts at the current position so that StepAgentBefore does not mistake the spawn point for an
  // outside move.
  agent.lastWritten_ = agent.transform().position();
  Attach(agent);
}

// Also works after the crowd is gone, and clears out dead references on the way.
void NavMeshSystem::Unregister(NavMeshAgent& agent) {
  if (crowd_ && agent.crowdIndex_ >= 0) crowd_->Remove(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.hasDestination_ = false;
  agent.system_ = nullptr;
  std::erase_if(agents_, [&](const Ref<NavMeshAgent>& r) { return r.get() == &agent || !r; });
}

// Does nothing for an agent already in the crowd, so callers use it freely as a precondition.
// StepAgentBefore retries it each step, and warnedOffMesh_ limits a run of failures to one
// warning.
bool NavMeshSystem::Attach(NavMeshAgent& agent) {
  if (agent.crowdIndex_ >= 0) return true;
  if (!crowd_) return false;
  const Vector3 at = agent.transform().position();
  agent.crowdIndex_ = crowd_->Add(at, AgentParams(agent, agent.speed));
  if (agent.crowdIndex_ < 0) {
    if (!agent.warnedOffMesh_)
      Log::Warning(Who(agent, "NavMeshAgent") +
                   (crowd_->full() ? " cannot join the navigation crowd: it holds at most " +
                                         std::to_string(crowd_->capacity()) + " agents and obstacles."
                                   : " is not close enough to the navigation mesh at " + Format(at) + "."));
    agent.warnedOffMesh_ = true;
    return false;
  }
  agent.warnedOffMesh_ = false;
  if (agent.updatePosition) {
    agent.transform().SetPosition(crowd_->position(agent.crowdIndex_));
    // Read back rather than copied from the crowd, so that later comparisons use exactly what the
    // transform reports.
    agent.lastWritten_ = agent.transform().position();
  }
  return true;
}

// Succeeds only with a complete path. On failure hasDestination_ and destination_ keep what an
// earlier call left there, and warnedNoPath_ silences repeats until a plan succeeds.
bool NavMeshSystem::SetDestination(NavMeshAgent& agent, const Vector3& target) {
  if (!RequireMesh() || !Attach(agent)) return false;
  const NavCrowd::Plan plan = crowd_->PlanTo(agent.crowdIndex_, target, false);
  if (plan == NavCrowd::Plan::Complete) {
    agent.hasDestination_ = true;
    // Stores the crowd's own target, not the requested point, so that Replan aims at the same
    // spot.
    agent.destination_ = crowd_->target(agent.crowdIndex_);
    agent.warnedNoPath_ = false;
    return true;
  }
  if (!agent.warnedNoPath_)
    Log::Warning(Who(agent, "NavMeshAgent") + ": " +
                 (plan == NavCrowd::Plan::TargetOffMesh ? "destination " + Format(target) + " is not on the navigation mesh."
                                                        : "no path leads to " + Format(target) + "."));
  agent.warnedNoPath_ = true;
  return false;
}

void NavMeshSystem::ResetPath(NavMeshAgent& agent) {
  if (crowd_ && agent.crowdIndex_ >= 0) crowd_->ClearPath(agent.crowdIndex_);
  agent.hasDestination_ = false;
}

// Does nothing without a destination. Even when the path is cleared, hasDestination_ stays set, so
// the next tile change tries again.
void NavMeshSystem::Replan(NavMeshAgent& agent) {
  // A path cut by an obstacle may now end short of the destination: keep it, the agent gets as close as it can.
  if (agent.hasDestination_ && agent.crowdIndex_ >= 0 &&
      crowd_->PlanTo(agent.crowdIndex_, agent.destination_, true) != NavCrowd::Plan::Complete &&
      !crowd_->hasPath(agent.crowdIndex_))
    crowd_->ClearPath(agent.crowdIndex_);
}

bool NavMeshSystem::Warp(NavMeshAgent& agent, const Vector3& position) {
  if (!RequireMesh()) return false;
  // An agent in the crowd teleports, and a refusal leaves it where it was. One outside the crowd
  // takes the branch below.
  const bool placed = agent.crowdIndex_ >= 0 ? crowd_->Teleport(agent.crowdIndex_, position) : false;
  if (!placed && agent.crowdIndex_ >= 0) {
    Log::Warning(Who(agent, "NavMeshAgent") + " cannot warp to " + Format(position) + ": it is off the navigation mesh.");
    return false;
  }
  if (!placed) {
    // Attach reads its starting point from the transform, so the transform has to move first. It
    // stays there even if Attach fails.
    agent.transform().SetPosition(position);
    if (!Attach(agent)) return false;
  }
  if (agent.updatePosition) {
    agent.transform().SetPosition(crowd_->position(agent.crowdIndex_));
    agent.lastWritten_ = agent.transform().position();
  }
  Replan(agent);
  return true;
}

// Slides first and jumps only if the horizontal gap left exceeds the larger of the radius and 0.5.
// With radius 0.3, a gap of 0.4 is accepted and one of 0.6 teleports. Height differences do not
// count.
void NavMeshSystem::SetNextPosition(NavMeshAgent& agent, const Vector3& position) {
  if (!crowd_) return;
  if (agent.crowdIndex_ < 0) {
    Warp(agent, position);
    return;
  }
  crowd_->MoveAlongSurface(agent.crowdIndex_, position);
  // Too far to slide there (the body was pushed or teleported): jump and plan afresh.
  if (HorizontalDistance(crowd_->position(agent.crowdIndex_), position) > std::max(agent.radius, 0.5f) &&
      crowd_->Teleport(agent.crowdIndex_, position))
    Replan(agent);
  // The transform gets the position the crowd reached, which can differ from the one asked for.
  if (agent.updatePosition) {
    agent.transform().SetPosition(crowd_->position(agent.crowdIndex_));
    agent.lastWritten_ = agent.transform().position();
  }
}

void NavMeshSystem::StepAgentBefore(NavMeshAgent& agent) {
  if (agent.crowdIndex_ < 0 && !Attach(agent)) return;
  const int index = agent.crowdIndex_;
  // Someone else moved the transform: the agent carries on from there.
  if (agent.updatePosition && Vector3::Distance(agent.transform().position(), agent.lastWritten_) > kMovedEpsilon) {
    if (crowd_->Teleport(index, agent.transform().position())) Replan(agent);
    // Updated even when the teleport fails, so one outside move is handled once. StepAgentAfter
    // then puts the transform back at the crowd's position.
    agent.lastWritten_ = agent.transform().position();
  }
  // Worked out afresh each step and never stored: the path is kept, so an agent pushed back out of
  // its stopping distance starts moving again.
  const bool arrived = agent.stoppingDistance > 0 && crowd_->hasPath(index) &&
                       crowd_->WithinOfGoal(index, agent.stoppingDistance);
  crowd_->SetParams(index, AgentParams(agent, agent.isStopped || arrived ? 0 : agent.speed));
}

void NavMeshSystem::StepAgentAfter(NavMeshAgent& agent, float step) {
  if (agent.crowdIndex_ < 0) return;
  Transform& t = agent.transform();
  const Vector3 v = crowd_->velocity(agent.crowdIndex_);
  // The threshold is on squared speed: 1e-4 means 0.01 horizontally. Slower agents keep their
  // heading, as so small a velocity gives no steady direction.
  const bool turns = agent.updateRotation && v.x * v.x + v.z * v.z > 1e-4f;
  // Both writes first, then one read back: a world rotation does not depend on the position, nor a
  // world position on the rotation, so this reads what writing and reading in turn would.
  const Quaternion from = turns ? t.rotation() : Quaternion::identity();
  if (agent.updatePosition) t.SetPosition(crowd_->position(agent.crowdIndex_));
  // Zeroing y keeps the agent upright on slopes. With angularSpeed 120 and a step of 0.02, it
  // turns by at most 2.4 per step.
  if (turns)
    t.SetRotation(Quaternion::RotateTowards(from, Quaternion::LookRotation({v.x, 0, v.z}), agent.angularSpeed * step));
  if (agent.updatePosition) agent.lastWritten_ = t.position();
}

// ---------------------------------------------------------------- obstacles

void NavMeshSystem::Register(NavMeshObstacle& obstacle) {
  obstacle.system_ = this;
  // Nothing is carved or added to the crowd yet; the next physics step or bake does that through
  // SyncObstacle.
  obstacles_.push_back(&obstacle);
}

void NavMeshSystem::Unregister(NavMeshObstacle& obstacle) {
  DropObstacle(obstacle);
  obstacle.system_ = nullptr;
  std::erase_if(obstacles_, [&](const Ref<NavMeshObstacle>& r) { return r.get() == &obstacle || !r; });
}

// Releases whichever form the obstacle has and resets both handles, so a second call has no
// effect.
void NavMeshSystem::DropObstacle(NavMeshObstacle& obstacle) {
  if (mesh_ && obstacle.carveRef_) mesh_->RemoveObstacle(obstacle.carveRef_);
  if (crowd_ && obstacle.crowdIndex_ >= 0) crowd_->Remove(obstacle.crowdIndex_);
  obstacle.carveRef_ = 0;
  obstacle.crowdIndex_ = -1;
}

// Gives the obstacle one of two forms: a body in the crowd, or a hole carved in the mesh.
// Switching o.carving removes the other form first. The crowd is used unchecked because it is
// created and dropped together with the mesh.
void NavMeshSystem::SyncObstacle(NavMeshObstacle& o) {
  if (!mesh_) return;
  const Transform& t = o.transform();
  const Vector3 scale = t.lossyScale();
  const Vector3 center = t.TransformPoint(o.center);
  const bool box = o.shape == NavMeshObstacleShape::Box;
  // A cylinder stays round under uneven scale by taking the larger horizontal factor: radius 0.5
  // with scale (2, 1, 3) gives 1.5.
  const float r = o.radius * std::max(std::abs(scale.x), std::abs(scale.z));
  // The y value differs by shape: half the height for a box, the full height for a cylinder. Code
  // below that uses extent.y must allow for this.
  const Vector3 extent = box ? Vector3{std::abs(o.size.x * scale.x), std::abs(o.size.y * scale.y),
                                       std::abs(o.size.z * scale.z)} * 0.5f
                             : Vector3{r, o.height * std::abs(scale.y), r};
  // A cylinder looks the same from every side, so its yaw is fixed at 0 and turning it never
  // causes a new carve.
  const float yaw = box ? t.eulerAngles().y : 0;

  if (!o.carving) {
    if (o.carveRef_) mesh_->RemoveObstacle(o.carveRef_), o.carveRef_ = 0;
    // Agents steer around it as around a standing agent of its footprint.
    const NavCrowd::Params params{box ? std::hypot(extent.x, extent.z) : r, box ? 2 * extent.y : extent.y, 0, 0, false};
    if (o.crowdIndex_ < 0) o.crowdIndex_ = crowd_->Add(center, params);
    else if (crowd_->Teleport(o.crowdIndex_, center)) crowd_->SetParams(o.crowdIndex_, params);
    return;
  }
  if (o.crowdIndex_ >= 0) crowd_->Remove(o.crowdIndex_), o.crowdIndex_ = -1;
  // Compares with the last carve, not the last step, so slow drift adds up: with a threshold of
  // 0.1, moving 0.03 per step carves again on the fourth step, at 0.12.
  const bool moved = Vector3::Distance(center, o.carvedCenter_) > o.carvingMoveThreshold ||
                     std::abs(Mathf::DeltaAngle(yaw, o.carvedYaw_)) > 1.0f ||
                     Vector3::Distance(extent, o.carvedExtent_) > 1e-3f;
  if (o.carveRef_ && !moved) return;
  if (o.carveRef_) mesh_->RemoveObstacle(o.carveRef_), o.carveRef_ = 0;
  // A box is passed by its center, a cylinder by its base: height 2 centered at y 1 starts at y 0.
  o.carveRef_ = box ? mesh_->AddBoxObstacle(center, extent, yaw)
                    : mesh_->AddCylinderObstacle(center - Vector3{0, extent.y * 0.5f, 0}, r, extent.y);
  if (!o.carveRef_) {
    if (!o.carveRefused_)
      Log::Warning(Who(o, "NavMeshObstacle") + " cannot carve: the mesh holds at most " +
                   std::to_string(mesh_->settings().maxObstacles) + " carving obstacles.");
    // Limits the log to one line. carveRef_ is still 0, so each later step tries to carve again.
    o.carveRefused_ = true;
    return;
  }
  o.carvedCenter_ = center;
  o.carvedExtent_ = extent;
  o.carvedYaw_ = yaw;
}

// ---------------------------------------------------------------- the step

void NavMeshSystem::PhysicsStep(float step) {
  // The order matters: obstacles change the tiles, new plans need the updated tiles, and every
  // agent's parameters must be set before the shared crowd update. Transforms are written only
  // after it.
  if (!crowd_) return;
  Compact(agents_);
  Compact(obstacles_);
  for (auto& obstacle : obstacles_) SyncObstacle(*obstacle);
  // Paths are planned again only when UpdateTiles reports a change, since an old path may cross
  // ground that was rebuilt.
  if (mesh_->UpdateTiles())
    for (auto& agent : agents_) Replan(*agent);
  for (auto& agent : agents_) StepAgentBefore(*agent);
  crowd_->Update(step);
  for (auto& agent : agents_) StepAgentAfter(*agent, step);
}

}  // namespace engine
