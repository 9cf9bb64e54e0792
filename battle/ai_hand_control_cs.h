// AI_Hand_Control_CS: the trigger volume in front of an AI tank. It stops the
// tank while a movable body blocks it and asks the brain to escape after 3 s.
#pragma once

#include "platform/core/type_builder.h"

namespace engine {
class Collider;
}

namespace battle {

class AI_Control_CS;
class ID_Control_CS;

class AI_Hand_Control_CS : public engine::Component {
 public:
  bool stopFlag = false;
  bool isTouching = false;
  float touchCount = 0;
  engine::Ref<engine::Collider> touchCollider;
  engine::Ref<AI_Control_CS> aiScript;

  static void Reflect(engine::TypeBuilder<AI_Hand_Control_CS>& t);

  void Awake() override;
  void Update() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Get_ID_Script(ID_Control_CS* identity);
  void Pause(bool isPaused) { SetEnabled(!isPaused); }
};

}  // namespace battle
