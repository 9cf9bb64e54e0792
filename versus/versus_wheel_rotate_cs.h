// Versus_Wheel_Rotate_CS: one road wheel of a networked tank. Where the tank is
// driven (its owner, the server) it takes the drive's own rates; elsewhere the
// rates the identity publishes.
#pragma once

#include "platform/core/type_builder.h"
#include "vehicle/wheel_rotate_cs.h"

namespace versus {

class Versus_ID_Control_CS;

class Versus_Wheel_Rotate_CS : public vehicle::Wheel_Rotate_CS {
 public:
  engine::Ref<Versus_ID_Control_CS> idScript;

  static void Reflect(engine::TypeBuilder<Versus_Wheel_Rotate_CS>& t);

  void FixedUpdate() override;
  void Get_ID_Script(Versus_ID_Control_CS* identity);

 private:
  // The wheel turned at the drive's rate without the physics.
  void Spin(float rate);
};

}  // namespace versus
