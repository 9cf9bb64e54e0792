// AI_Settings: the nine brain settings a spawner slot hands the AI tank it makes.
// The brain keeps them among its own fields; each spawner twin keeps its slot's
// values, and both write them, with the slot's durability, through
// Overwrite_Shared_Settings.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace battle {

struct AI_Settings {
  engine::Ref<engine::GameObject> waypointPack;
  float waypointRadius = 5;
  int patrolType = 1;
  bool noAttack = false;
  bool noChase = false;
  float visibilityRadius = 512;
  float detectCount = 0;
  float approachDistance = 128;
  float lostCount = 10;

  void Apply_To(AI_Settings& brain) const;
};

// What both spawner twins write into the tank they have just made: the slot's
// durability into the damage part on the root, the slot's AI settings into the
// brain, where the tank has them. The other settings go where each twin says.
template <class Damage, class Brain>
void Overwrite_Shared_Settings(engine::GameObject& tank, float durability, const AI_Settings& ai) {
  if (auto* damage = tank.GetComponent<Damage>()) damage->durability = durability;
  if (auto* brain = tank.GetComponentInChildren<Brain>()) ai.Apply_To(*brain);
}

}  // namespace battle
