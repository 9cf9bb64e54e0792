#include "platform/nav/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourPathQueue.h>

#include <algorithm>

#include "platform/nav/nav_detour.h"

namespace engine {

using nav_detail::DtVec;
using nav_detail::FromDt;
using nav_detail::kMaxPathPolys;

namespace {

constexpr unsigned char kSteeringFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

dtCrowdAgentParams ToDetour(const NavCrowd::Params& p) {
  dtCrowdAgentParams d{};
  d.radius = p.radius;
  d.height = p.height;
  d.maxAcceleration = p.acceleration;
  d.maxSpeed = p.speed;
  d.collisionQueryRange = p.radius * 12;
  d.pathOptimizationRange = p.radius * 30;
  d.separationWeight = 2;
  d.updateFlags = p.steers ? kSteeringFlags | DT_CROWD_OBSTACLE_AVOIDANCE : 0;
  d.obstacleAvoidanceType = 0;
  d.queryFilterType = 0;
  return d;
}

}  // namespace

NavCrowd::NavCrowd(NavMeshData& mesh, int maxAgents) : mesh_(mesh), crowd_(dtAllocCrowd()) {
  crowd_->init(maxAgents, 2 * std::max(mesh.settings().agentRadius, 0.5f), mesh.navMesh());
}

NavCrowd::~NavCrowd() { dtFreeCrowd(crowd_); }

int NavCrowd::Add(const Vector3& pos, const Params& params) {
  const dtCrowdAgentParams p = ToDetour(params);
  const int index = crowd_->addAgent(DtVec(pos), &p);
  if (index < 0) return -1;
  if (!Place(index, pos)) {
    crowd_->removeAgent(index);
    return -1;
  }
  members_.push_back(index);
  return index;
}

void NavCrowd::Remove(int index) {
  crowd_->removeAgent(index);
  std::erase(members_, index);
}

int NavCrowd::capacity() const { return crowd_->getAgentCount(); }

void NavCrowd::SetParams(int index, const Params& params) {
  const dtCrowdAgentParams p = ToDetour(params);
  const dtCrowdAgentParams& old = crowd_->getAgent(index)->params;
  if (old.radius != p.radius || old.height != p.height || old.maxSpeed != p.maxSpeed ||
      old.maxAcceleration != p.maxAcceleration ||
      (old.updateFlags | DT_CROWD_OBSTACLE_AVOIDANCE) != (p.updateFlags | DT_CROWD_OBSTACLE_AVOIDANCE))
    crowd_->updateAgentParameters(index, &p);
}

bool NavCrowd::Place(int index, const Vector3& pos) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(index);
  dtPolyRef ref = 0;
  float nearest[3];
  mesh_.query()->findNearestPoly(DtVec(pos), DtVec(mesh_.placementExtents()), crowd_->getFilter(0), &ref, nearest);
  if (!ref) return false;
  ag->corridor.reset(ref, nearest);
  ag->boundary.reset();
  ag->partial = false;
  ag->topologyOptTime = 0;
  ag->targetReplanTime = 0;
  ag->nneis = 0;
  ag->ncorners = 0;
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  dtVset(ag->vel, 0, 0, 0);
  ag->desiredSpeed = 0;
  dtVcopy(ag->npos, nearest);
  ag->state = DT_CROWDAGENT_STATE_WALKING;
  crowd_->resetMoveTarget(index);
  return true;
}

bool NavCrowd::Teleport(int index, const Vector3& pos) { return Place(index, pos); }

void NavCrowd::MoveAlongSurface(int index, const Vector3& pos) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(index);
  if (ag->state != DT_CROWDAGENT_STATE_WALKING) return;
  ag->corridor.movePosition(DtVec(pos), mesh_.query(), crowd_->getFilter(0));
  dtVcopy(ag->npos, ag->corridor.getPos());
}

NavCrowd::Plan NavCrowd::PlanTo(int index, const Vector3& goal, bool acceptPartial) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(index);
  const dtQueryFilter* filter = crowd_->getFilter(0);
  dtNavMeshQuery* query = mesh_.query();
  // Tiles rebuilt under the agent invalidate its polygon: find its footing again.
  if (!query->isValidPolyRef(ag->corridor.getFirstPoly(), filter) && !Place(index, FromDt(ag->npos)))
    return Plan::NoPath;
  if (ag->state != DT_CROWDAGENT_STATE_WALKING) return Plan::NoPath;

  dtPolyRef endRef = 0;
  float end[3];
  query->findNearestPoly(DtVec(goal), DtVec(mesh_.placementExtents()), filter, &endRef, end);
  if (!endRef) return Plan::TargetOffMesh;

  const dtPolyRef start = ag->corridor.getFirstPoly();
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  query->findPath(start, endRef, ag->npos, end, filter, polys, &count, kMaxPathPolys);
  if (count == 0) return Plan::NoPath;
  const bool partial = polys[count - 1] != endRef;
  if (partial && !acceptPartial) return Plan::Partial;
  if (partial) query->closestPointOnPoly(polys[count - 1], end, end, nullptr);

  ag->corridor.reset(start, ag->npos);
  ag->corridor.setCorridor(end, polys, count);
  ag->boundary.reset();
  ag->partial = partial;
  ag->targetRef = polys[count - 1];
  dtVcopy(ag->targetPos, end);
  ag->targetPathqRef = DT_PATHQ_INVALID;
  ag->targetReplan = false;
  ag->targetReplanTime = 0;
  ag->topologyOptTime = 0;
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
  // The corners the crowd steers for, found again for the new route as its next step would.
  ag->ncorners = ag->corridor.findCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys, DT_CROWDAGENT_MAX_CORNERS,
                                          query, filter);
  return partial ? Plan::Partial : Plan::Complete;
}

void NavCrowd::ClearPath(int index) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(index);
  crowd_->resetMoveTarget(index);
  ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
  ag->partial = false;
  ag->ncorners = 0;
}

Vector3 NavCrowd::position(int index) const { return FromDt(crowd_->getAgent(index)->npos); }
Vector3 NavCrowd::velocity(int index) const { return FromDt(crowd_->getAgent(index)->vel); }
Vector3 NavCrowd::desiredVelocity(int index) const { return FromDt(crowd_->getAgent(index)->nvel); }
Vector3 NavCrowd::target(int index) const { return FromDt(crowd_->getAgent(index)->targetPos); }

bool NavCrowd::hasPath(int index) const {
  return crowd_->getAgent(index)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavCrowd::pathPending(int index) const {
  const unsigned char s = crowd_->getAgent(index)->targetState;
  return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavCrowd::partial(int index) const { return crowd_->getAgent(index)->partial; }

const std::vector<Vector3>& NavCrowd::MemoCorners(int index) const {
  if (std::size_t(index) >= memo_.size()) memo_.resize(std::size_t(index) + 1);
  CornerMemo& memo = memo_[std::size_t(index)];
  const dtCrowdAgent* ag = crowd_->getAgent(index);
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->corridor.getPathCount() == 0) {
    memo.valid = false;
    memo.corners.clear();
    return memo.corners;
  }
  const std::array<float, 3> from{ag->npos[0], ag->npos[1], ag->npos[2]};
  const float* target = ag->corridor.getTarget();
  const std::array<float, 3> to{target[0], target[1], target[2]};
  const dtPolyRef* path = ag->corridor.getPath();
  const int pathCount = ag->corridor.getPathCount();
  // A rebuilt tile gives its polygons new references, so equal references mean an unchanged route.
  const bool same = memo.valid && memo.from == from && memo.to == to && memo.path.size() == std::size_t(pathCount) &&
                    std::equal(path, path + pathCount, memo.path.begin());
  if (!same) {
    float corners[kMaxPathPolys * 3];
    int count = 0;
    mesh_.query()->findStraightPath(ag->npos, target, path, pathCount, corners, nullptr, nullptr, &count, kMaxPathPolys);
    memo.from = from;
    memo.to = to;
    memo.path.assign(path, path + pathCount);
    memo.corners.clear();
    for (int i = 0; i < count; ++i) memo.corners.push_back(FromDt(corners + 3 * i));
    memo.valid = true;
  }
  return memo.corners;
}

void NavCrowd::Corners(int index, std::vector<Vector3>& out) const { out = MemoCorners(index); }

bool NavCrowd::SteeringTarget(int index, Vector3& out) const {
  const dtCrowdAgent* ag = crowd_->getAgent(index);
  if (ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState != DT_CROWDAGENT_TARGET_VALID ||
      ag->corridor.getPathCount() == 0)
    return false;
  // What the crowd found and steered for, with no new query; none left means the agent stands at the end.
  out = FromDt(ag->ncorners > 0 ? ag->cornerVerts : ag->corridor.getTarget());
  return true;
}

bool NavCrowd::WithinOfGoal(int index, float distance) const {
  std::vector<Vector3> corners;
  Corners(index, corners);
  if (corners.empty()) return false;
  float length = 0;
  for (std::size_t i = 1; i < corners.size() && length <= distance; ++i)
    length += Vector3::Distance(corners[i - 1], corners[i]);
  return length <= distance;
}

bool NavCrowd::WishNeedsNoSampling(std::size_t member, bool tilesChanged) const {
  const dtCrowdAgent& ag = *crowd_->getAgent(members_[member]);
  // Only an agent steering for a live target: without one (or with one the step may drop) the crowd
  // steers it from last step's wish.
  if (ag.targetState == DT_CROWDAGENT_TARGET_NONE || ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY ||
      !mesh_.query()->isValidPolyRef(ag.targetRef, crowd_->getFilter(0)))
    return false;
  // Held at speed 0, its desired velocity is zero and so is the one avoidance picks.
  if (ag.params.maxSpeed == 0) return true;
  // With no neighbour and no wall, avoidance's penalty for a velocity v is
  // weightDesVel * |v - desired| + weightCurVel * |v - current| + constants, least at the desired velocity
  // itself while the first weight is the larger; the sampling only comes near it.
  const dtObstacleAvoidanceParams* weights = crowd_->getObstacleAvoidanceParams(ag.params.obstacleAvoidanceType);
  if (weights->weightDesVel <= weights->weightCurVel) return false;
  // The step's walls: those held, fetched anew once the agent has left their middle (or the tiles
  // changed). Its neighbours: the members whose centres lie within reach. Both judged with room to spare.
  const float reach = ag.params.collisionQueryRange;
  const float refetch = reach * 0.25f;
  if (tilesChanged || ag.boundary.getSegmentCount() > 0 ||
      dtVdist2DSqr(ag.npos, ag.boundary.getCenter()) > 0.9f * dtSqr(refetch))
    return false;
  const std::array<float, 2> at = places_[member];
  for (std::size_t other = 0; other < places_.size(); ++other)
    if (other != member && dtSqr(places_[other][0] - at[0]) + dtSqr(places_[other][1] - at[1]) <= 1.1f * dtSqr(reach))
      return false;
  return true;
}

void NavCrowd::Update(float dt) {
  // Avoidance is sampled only where it can change the velocity; elsewhere the agent takes its desired
  // velocity as it is (what Detour does with avoidance off).
  const bool tilesChanged = mesh_.tileGeneration() != tileGeneration_;
  tileGeneration_ = mesh_.tileGeneration();
  places_.clear();
  for (const int index : members_) {
    const float* p = crowd_->getAgent(index)->npos;
    places_.push_back({p[0], p[2]});
  }
  for (std::size_t member = 0; member < members_.size(); ++member) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(members_[member]);
    if (!(ag->params.updateFlags & kSteeringFlags)) continue;
    if (WishNeedsNoSampling(member, tilesChanged)) ag->params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    else ag->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  }
  crowd_->update(dt, nullptr);
}

}  // namespace engine
