// The aim height a tank's damage part offers the registry, read without the
// battle folder depending on the vehicle folder.
#pragma once

namespace battle {

class Tank_Aim_Height {
 public:
  virtual float Aim_Upper_Offset() const = 0;

 protected:
  ~Tank_Aim_Height() = default;
};

}  // namespace battle
