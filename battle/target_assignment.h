// Which AI tank of one team is given which opponent, every assignment period.
// Shared by the single-player and networked controllers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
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

// One pass over two team lists of records (the controller's TankProp or its
// networked twin), handing each AI tank of the seeking list the opponent
// AssignTargets picks. A record whose hull is gone counts as destroyed.
template <class Prop>
void Assign_List_Targets(const std::vector<std::shared_ptr<Prop>>& seekersList,
                         const std::vector<std::shared_ptr<Prop>>& candidatesList) {
  std::vector<Seeker> seekers;
  for (const auto& prop : seekersList) {
    const auto* brain = prop->aiScript.get();
    engine::Transform* body = prop->bodyTransform.get();
    seekers.push_back({brain && body && !brain->noAttack && !brain->detectFlag,
                       body ? body->position() : engine::Vector3{}, brain ? brain->visibilityRadius : 0.0f});
  }
  std::vector<Candidate> candidates;
  for (const auto& prop : candidatesList) {
    engine::Transform* body = prop->bodyTransform.get();
    candidates.push_back({!body || body->root()->gameObject().CompareTag("Finish"),
                          body ? body->position() : engine::Vector3{}});
  }
  const auto picks = AssignTargets(seekers, candidates, [&](std::size_t seeker, std::size_t candidate) {
    return seekersList[seeker]->aiScript->Check_for_Assigning(*candidatesList[candidate]);
  });
  for (std::size_t i = 0; i < picks.size(); ++i)
    if (auto* brain = seekersList[i]->aiScript.get(); picks[i] && brain) brain->Set_Target(*candidatesList[*picks[i]]);
}

// One pass of the controller's assignment over its team lists, handing each AI
// tank of the seeking team the opponent AssignTargets picks.
void Assign_Team_Targets(Game_Controller_CS& controller, bool friendsSeek);

}  // namespace battle
