// A tank's design beyond its wheel and track record: hull, turret and gun
// sizes, masses and the weapon and damage values. Read by the tank builder.
#pragma once

#include <string>

#include "platform/core/type_builder.h"
#include "platform/math/vector3.h"

namespace content::tank {

struct TankDesign {
  std::string name = "Tank_A";
  engine::Vector3 hullSize{2.1f, 1.0f, 4.0f};
  float hullMass = 1000;
  engine::Vector3 turretSize{1.7f, 0.6f, 2.0f};
  float gunLength = 2.6f;
  float durability = 300;
  float attackForce = 100;
  float bulletVelocity = 250;
  float reloadTime = 4;
  float maxSpeed = 7;

  static void Reflect(engine::StructBuilder<TankDesign>& b) {
    b.field("name", &TankDesign::name)
        .field("hullSize", &TankDesign::hullSize)
        .field("hullMass", &TankDesign::hullMass)
        .field("turretSize", &TankDesign::turretSize)
        .field("gunLength", &TankDesign::gunLength)
        .field("durability", &TankDesign::durability)
        .field("attackForce", &TankDesign::attackForce)
        .field("bulletVelocity", &TankDesign::bulletVelocity)
        .field("reloadTime", &TankDesign::reloadTime)
        .field("maxSpeed", &TankDesign::maxSpeed);
  }
};

}  // namespace content::tank
