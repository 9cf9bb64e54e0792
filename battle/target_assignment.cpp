#include "battle/target_assignment.h"

#include "battle/ai_control_cs.h"
#include "battle/game_controller_cs.h"

namespace battle {

std::vector<std::optional<std::size_t>> AssignTargets(std::span<const Seeker> seekers,
                                                      std::span<const Candidate> candidates,
                                                      const std::function<bool(std::size_t, std::size_t)>& inSight) {
  std::vector<std::optional<std::size_t>> result(seekers.size());
  float bestDistance = 10000;
  std::size_t bestIndex = 0;
  bool found = false;
  for (std::size_t s = 0; s < seekers.size(); ++s) {
    const Seeker& seeker = seekers[s];
    if (!seeker.eligible) continue;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      if (candidates[c].destroyed) continue;
      const float d = engine::Vector3::Distance(seeker.position, candidates[c].position);
      if (d < bestDistance && d < seeker.visibilityRadius && inSight(s, c)) {
        bestDistance = d;
        bestIndex = c;
        found = true;
      }
    }
    if (found) result[s] = bestIndex;
  }
  return result;
}

void Assign_Team_Targets(Game_Controller_CS& controller, bool friendsSeek) {
  const auto& seekersList = friendsSeek ? controller.friendList : controller.enemyList;
  const auto& candidatesList = friendsSeek ? controller.enemyList : controller.friendList;
  std::vector<Seeker> seekers;
  for (const auto& prop : seekersList) {
    const AI_Control_CS* brain = prop->aiScript.get();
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
    if (AI_Control_CS* brain = seekersList[i]->aiScript.get(); picks[i] && brain)
      brain->Set_Target(*candidatesList[*picks[i]]);
}

}  // namespace battle
