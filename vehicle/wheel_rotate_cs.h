// Wheel_Rotate_CS: one driven road wheel. Adds full torque about its axle every
// physics step and caps its spin at its side's rate; a zero rate is the brake.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/core/type_builder.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "vehicle/tank_contract.h"
#include "vehicle/wheel_control_cs.h"

namespace vehicle {

class Wheel_Rotate_CS : public engine::Component {
 public:
  bool isLeft = false;
  engine::Ref<engine::Rigidbody> thisRigidbody;
  float maxAngVelocity = 0;
  engine::Ref<Wheel_Control_CS> controlScript;
  engine::Vector3 initialAngles;

  static void Reflect(engine::TypeBuilder<Wheel_Rotate_CS>& t);

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void Get_ID_Script(Tank_Identity* identity);
  void Pause(bool isPaused) { SetEnabled(!isPaused); }
  void Destroy();

 protected:
  // Full torque about the axle in the rate's direction, spin capped at the rate.
  void Drive(float rate);

 private:
  // The fixed tilt of initialAngles (its X and Z turns) and its AxleUp, kept for the angles they were made from.
  engine::Vector3 tiltOf_{std::nanf(""), 0, 0};
  engine::Quaternion tilt_;
  engine::Vector3 trueUp_;
  // The local version at which the wheel was last known true.
  std::optional<std::uint32_t> trueAt_;
};

}  // namespace vehicle
