// Mobile_Difficulty_Manager_CS: on phones, weakens the enemy spawners' tanks
// before the spawners create them; on other platforms it removes itself.
#pragma once

#include "platform/core/type_builder.h"

namespace battle {

class Mobile_Difficulty_Manager_CS : public engine::Component {
 public:
  float durabilityMultiplier = 0.75f;
  float speedMultiplier = 1;
  float attackMultiplier = 0.75f;
  float reloadMultiplier = 1.5f;

  static void Reflect(engine::TypeBuilder<Mobile_Difficulty_Manager_CS>& t);

  void Awake() override;
};

}  // namespace battle
