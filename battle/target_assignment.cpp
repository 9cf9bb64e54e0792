/*
 * Picks an opponent for each eligible seeker by distance, visibility radius and sight line. The
 * search works on plain indices, so the caller maps them back to its own lists.
 */
#include "battle/target_assignment.h"

#include "battle/ai_control_cs.h"
#include "battle/game_controller_cs.h"

namespace battle {

std::vector<std::optional<std::size_t>> AssignTargets(std::span<const Seeker> seekers,
                                                      std::span<const Candidate> candidates,
                                                      const std::function<bool(std::size_t, std::size_t)>& inSight) {
  std::vector<std::optional<std::size_t>> result(seekers.size());
  // Declared outside the seeker loop so they carry over: if the first seeker takes a candidate at
  // 50, a second whose nearest is at 60 gets that same index.
  float bestDistance = 10000;
  std::size_t bestIndex = 0;
  bool found = false;
  for (std::size_t s = 0; s < seekers.size(); ++s) {
    const Seeker& seeker = seekers[s];
    if (!seeker.eligible) continue;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      if (candidates[c].destroyed) continue;
      const float d = engine::Vector3::Distance(seeker.position, candidates[c].position);
      // The sight test comes last, so it runs only for candidates that pass both distance checks.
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
  if (friendsSeek) Assign_List_Targets(controller.friendList, controller.enemyList);
  else Assign_List_Targets(controller.enemyList, controller.friendList);
}

}  // namespace battle
