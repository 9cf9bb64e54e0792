// Simple_Control_CS: drives a wheel-less tank by moving and turning its hull body
// directly with eased rates; gravity and collisions still act vertically.
#pragma once

#include <vector>

#include "battle/id_control_cs.h"
#include "platform/core/type_builder.h"
#include "vehicle/tank_layers.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace battle {

class Simple_Control_CS : public engine::Component {
 public:
  float maxSpeed = 7;
  float turnSpeed = 90;
  float accelTime = 2;
  float brakeTime = 0.5f;
  float decelTime = 8;
  float turnTime = 0.5f;
  float rayDistance = 1.5f;
  std::vector<engine::Ref<engine::Collider>> footColliders;
  engine::Ref<engine::Transform> bodyTransform;
  engine::Ref<engine::Rigidbody> bodyRigidbody;
  float speedStep = 0;
  float targetSpeedRate = 0;
  float targetTurnRate = 0;
  float currentSpeedRate = 0;
  float currentTurnRate = 0;
  bool isGrounded = false;
  engine::Ref<ID_Control_CS> idScript;
  bool isAI = false;
  engine::Ref<AI_Control_CS> aiScript;
  int layerMask = vehicle::kCastMask;

  static void Reflect(engine::TypeBuilder<Simple_Control_CS>& t);

  void Update() override;
  void FixedUpdate() override;
  void Get_ID_Script(ID_Control_CS* identity);
  void Pause(bool isPaused) { SetEnabled(!isPaused); }
  void Destroy();
};

}  // namespace battle
