// NavCrowd: the dtCrowd that moves every agent (and stands in for the obstacles
// agents only steer around) over one baked mesh. Private to platform/nav; NavMeshSystem drives it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_path.h"

class dtCrowd;

namespace engine {

class NavCrowd {
 public:
  struct Params {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 0;
    float acceleration = 0;
    bool steers = true;  // false: a standing body others steer around
  };
  enum class Plan { Complete, Partial, TargetOffMesh, NoPath };

  NavCrowd(NavMeshData& mesh, int maxAgents);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Index of the new crowd member, or -1 when pos is off the mesh or the crowd is full.
  int Add(const Vector3& pos, const Params& params);
  // How many members the crowd holds at most, and whether it holds that many.
  int capacity() const;
  bool full() const { return int(members_.size()) >= capacity(); }
  void Remove(int index);
  void SetParams(int index, const Params& params);

  // Puts the member at the mesh point nearest pos, dropping its path; false when none is near.
  bool Teleport(int index, const Vector3& pos);
  // Slides the member over the surface toward pos, keeping its path.
  void MoveAlongSurface(int index, const Vector3& pos);
  // Plans a path to target at once. A partial path is kept only when acceptPartial.
  Plan PlanTo(int index, const Vector3& target, bool acceptPartial);
  void ClearPath(int index);

  Vector3 position(int index) const;
  Vector3 velocity(int index) const;
  Vector3 desiredVelocity(int index) const;
  Vector3 target(int index) const;
  bool hasPath(int index) const;
  bool pathPending(int index) const;
  bool partial(int index) const;
  // Corner points from the member's position to the end of its path.
  void Corners(int index, std::vector<Vector3>& out) const;
  // The corner the member steered for in the crowd's last step, or on the route planned since (the
  // path's end on its last leg and once there); false without a path.
  bool SteeringTarget(int index, Vector3& out) const;
  // True when the path's end is at most `distance` away along the next corners.
  bool WithinOfGoal(int index, float distance) const;

  void Update(float dt);
  // Detour's crowd itself, for benches that redo its work beside the game's.
  const dtCrowd& detour() const { return *crowd_; }

 private:
  bool Place(int index, const Vector3& pos);
  // True when avoidance sampling in the coming step could give the member (its place in members_) no
  // other velocity than its desired one (held still, or nothing in reach to steer round).
  bool WishNeedsNoSampling(std::size_t member, bool tilesChanged) const;
  NavMeshData& mesh_;
  dtCrowd* crowd_ = nullptr;
  std::vector<int> members_;  // indices in use
  std::vector<std::array<float, 2>> places_;  // the members' x and z as the step starts

  // The corners last worked out for each member and what they were worked out
  // from: they are asked for several times while nothing has moved.
  struct CornerMemo {
    std::array<float, 3> from{}, to{};
    std::vector<unsigned> path;  // corridor polygons
    std::vector<Vector3> corners;
    bool valid = false;
  };
  // The member's corners, worked out again only when something they depend on changed.
  const std::vector<Vector3>& MemoCorners(int index) const;
  mutable std::vector<CornerMemo> memo_;
  std::uint64_t tileGeneration_ = 0;  // the mesh's, at the last step
};

}  // namespace engine
