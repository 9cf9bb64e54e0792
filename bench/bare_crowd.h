// A bare Detour crowd for bench/battle_anchor: before every game step it takes
// the game crowd's agents as they are (slots, corridors, targets, velocities,
// local boundaries), and after the game's frame it takes the parameters the game
// stepped them with; then Step() does what the game's dtCrowd::update did, so
// the anchor can count Detour's own work beside Bullet's.
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathQueue.h>

#include <cstring>

// Detour's getAgent only reads, but is not marked const.
inline const dtCrowdAgent* AgentOf(const dtCrowd& crowd, int index) {
  return const_cast<dtCrowd&>(crowd).getAgent(index);
}

class BareCrowd {
 public:
  BareCrowd() = default;
  BareCrowd(const BareCrowd&) = delete;
  BareCrowd& operator=(const BareCrowd&) = delete;
  ~BareCrowd() { dtFreeCrowd(crowd_); }

  // The game's agents before its step (its own agent set-up may still change their parameters).
  void TakeAgents(const dtCrowd& game) {
    if (!Match(game)) return;
    for (int i = 0; i < game.getAgentCount(); ++i) {
      const dtCrowdAgent* g = AgentOf(game, i);
      dtCrowdAgent* b = crowd_->getEditableAgent(i);
      b->active = g->active;
      if (!g->active) continue;
      b->state = g->state;
      b->partial = g->partial;
      b->corridor.reset(g->corridor.getFirstPoly(), g->corridor.getPos());
      b->corridor.setCorridor(g->corridor.getTarget(), g->corridor.getPath(), g->corridor.getPathCount());
      // Plain arrays; Detour only declares the copy away.
      std::memcpy(static_cast<void*>(&b->boundary), &g->boundary, sizeof b->boundary);
      b->topologyOptTime = g->topologyOptTime;
      b->desiredSpeed = g->desiredSpeed;
      for (int k = 0; k < 3; ++k) {
        b->npos[k] = g->npos[k];
        b->dvel[k] = g->dvel[k];
        b->nvel[k] = g->nvel[k];
        b->vel[k] = g->vel[k];
        b->targetPos[k] = g->targetPos[k];
      }
      b->params = g->params;
      b->targetState = g->targetState;
      b->targetRef = g->targetRef;
      b->targetPathqRef = DT_PATHQ_INVALID;  // the game's path queue is its own
      b->targetReplan = g->targetReplan;
      b->targetReplanTime = g->targetReplanTime;
    }
  }

  // The parameters the game's step used (speeds and switches are set just before it).
  void TakeParameters(const dtCrowd& game) {
    if (crowd_ && &game == game_ && MeshOf(game) == mesh_)
      for (int i = 0; i < game.getAgentCount(); ++i)
        if (const dtCrowdAgent* g = AgentOf(game, i); g->active) crowd_->getEditableAgent(i)->params = g->params;
  }

  void Step(float dt) {
    if (crowd_) crowd_->update(dt, nullptr);
  }

 private:
  // A crowd like the game's, over the same mesh; made again when the game makes a new one.
  bool Match(const dtCrowd& game) {
    if (crowd_ && &game == game_ && MeshOf(game) == mesh_) return true;
    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    game_ = &game;
    mesh_ = MeshOf(game);
    // The placement extents are twice the largest radius the crowd was made for.
    if (!crowd_->init(game.getAgentCount(), game.getQueryHalfExtents()[0] / 2, const_cast<dtNavMesh*>(mesh_))) {
      dtFreeCrowd(crowd_);
      crowd_ = nullptr;
      return false;
    }
    for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
      crowd_->setObstacleAvoidanceParams(i, game.getObstacleAvoidanceParams(i));
    for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i) *crowd_->getEditableFilter(i) = *game.getFilter(i);
    return true;
  }

  static const dtNavMesh* MeshOf(const dtCrowd& crowd) { return crowd.getNavMeshQuery()->getAttachedNavMesh(); }

  dtCrowd* crowd_ = nullptr;
  const dtCrowd* game_ = nullptr;
  const dtNavMesh* mesh_ = nullptr;
};
