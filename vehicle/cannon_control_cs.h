// Cannon_Control_CS: pitches the gun about its local X toward the turret's aim
// point (line of sight for the player, the low ballistic arc for an AI).
#pragma once

#include "platform/core/type_builder.h"
#include "vehicle/tank_contract.h"

namespace vehicle {

class Turret_Control_CS;

class Cannon_Control_CS : public engine::Component {
 public:
  float rotationSpeed = 10;
  float bufferAngle = 1;
  float maxElev = 15;
  float maxDep = 10;
  engine::Ref<Turret_Control_CS> turretScript;
  engine::Vector3 currentAngles;
  engine::Ref<Tank_Identity> idScript;
  bool isAI = false;

  static void Reflect(engine::TypeBuilder<Cannon_Control_CS>& t);

  void Awake() override;
  void FixedUpdate() override;
  void Get_ID_Script(Tank_Identity* identity) { idScript = identity; }
  void Destroy();

 protected:
  // Takes the turret it sits under, or logs `missing` and goes.
  void Take_Turret(Turret_Control_CS* turret, const char* missing);
  // One physics step of the elevation toward the aim point; true when the cannon moved.
  bool Rotation_Control();
};

}  // namespace vehicle
