// Event_Collider_CS: a trigger zone that takes a tank out of play when its hull
// enters, and scores bonus kill points when the tank belongs to the zone's team.
#pragma once

#include "platform/core/type_builder.h"

namespace engine {
class Collider;
}

namespace battle {

class Game_Controller_CS;

class Event_Collider_CS : public engine::Component {
 public:
  int relationship = 0;
  int bonusKillCount = 10;
  bool isVisible = false;
  engine::Ref<Game_Controller_CS> controllerScript;

  static void Reflect(engine::TypeBuilder<Event_Collider_CS>& t);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace battle
