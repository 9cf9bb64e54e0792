// Which AI tank of one team is given which opponent, every assignment period.
// Shared by the single-player and networked controllers.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/vector3.h"

namespace battle {

class Game_Controller_CS;

struct Seeker {
  bool eligible;  // has a brain that may attack and does not see its target already
  engine::Vector3 position;
  float visibilityRadius;
};

struct Candidate {
  bool destroyed;  // root tagged "Finish"
  engine::Vector3 position;
};

// One pass: for every seeker, the candidate index to hand it, or nullopt. The
// best distance carries over from one seeker to the next, so a later seeker only
// takes nearer candidates and otherwise gets the same one as before.
// inSight(seeker, candidate) is the sight-line test.
std::vector<std::optional<std::size_t>> AssignTargets(std::span<const Seeker> seekers,
                                                      std::span<const Candidate> candidates,
                                                      const std::function<bool(std::size_t, std::size_t)>& inSight);

// One pass of the controller's assignment over its team lists, handing each AI
// tank of the seeking team the opponent AssignTargets picks.
void Assign_Team_Targets(Game_Controller_CS& controller, bool friendsSeek);

}  // namespace battle
