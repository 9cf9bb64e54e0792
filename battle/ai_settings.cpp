/*
 * Copies one set of values field by field into a brain, which then refers to the same waypoint
 * pack, not a duplicate.
 */
#include "battle/ai_settings.h"

namespace battle {

void AI_Settings::Apply_To(AI_Settings& brain) const {
  brain.waypointPack = waypointPack.get();
  brain.waypointRadius = waypointRadius;
  brain.patrolType = patrolType;
  brain.noAttack = noAttack;
  brain.noChase = noChase;
  brain.visibilityRadius = visibilityRadius;
  brain.detectCount = detectCount;
  brain.approachDistance = approachDistance;
  brain.lostCount = lostCount;
}

}  // namespace battle
