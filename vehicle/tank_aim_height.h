// The aim height a tank's damage part offers the registry when the tank
// registers; either family's controller reads it without knowing the damage type.
#pragma once

namespace vehicle {

class Tank_Aim_Height {
 public:
  virtual float Aim_Upper_Offset() const = 0;

 protected:
  ~Tank_Aim_Height() = default;
};

}  // namespace vehicle
