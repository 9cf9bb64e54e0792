// TankParts: which class each twinned part of a tank is made of, so the tank
// builder writes one set of fields whether it builds a single-player tank or
// a networked one. The networked parts derive from the single-player ones (the
// damage part shares Damage_Core), so each maker hands back the base class.
// Used by content/tank/tank_builder and the networked battle's content.
#pragma once

#include <string>

#include "platform/core/game_object.h"

namespace vehicle {
class Bullet_Nav_CS;
class Camera_Rotate_CS;
class Camera_Zoom_CS;
class Cannon_Control_CS;
class Damage_Core;
class Fire_Control_CS;
class Fire_Spawn_CS;
class GunCamera_Control_CS;
class Turret_Control_CS;
class Wheel_Control_CS;
class Wheel_Rotate_CS;
}  // namespace vehicle

namespace content::tank {

// Adds a part of class T to an object and hands it back as its base B.
template <class B, class T>
B* AddPart(engine::GameObject& o) {
  return o.AddComponent<T>();
}

struct TankParts {
  // Prefix of the template names: the networked tank "Versus_Tank_A" beside "Tank_A".
  std::string prefix;
  // The root's identity (and whatever must come first on the root), then its damage part.
  void (*identity)(engine::GameObject& root);
  vehicle::Damage_Core* (*damage)(engine::GameObject& root);
  // Extra parts of the hull once it is built (the networked tank's transform sync).
  void (*hull)(engine::GameObject& hull);
  vehicle::Wheel_Control_CS* (*drive)(engine::GameObject&);
  vehicle::Wheel_Rotate_CS* (*wheel)(engine::GameObject&);
  vehicle::Turret_Control_CS* (*turret)(engine::GameObject&);
  vehicle::Cannon_Control_CS* (*cannon)(engine::GameObject&);
  vehicle::Fire_Control_CS* (*fire)(engine::GameObject&);
  vehicle::Fire_Spawn_CS* (*muzzle)(engine::GameObject&);
  vehicle::Camera_Rotate_CS* (*cameraRotate)(engine::GameObject&);
  vehicle::Camera_Zoom_CS* (*cameraZoom)(engine::GameObject&);
  vehicle::GunCamera_Control_CS* (*gunCamera)(engine::GameObject&);
  vehicle::Bullet_Nav_CS* (*shell)(engine::GameObject&);
  // First on the root of the shell and of its hit effect: what makes them travel to
  // every machine (nothing in the single-player battle).
  void (*moving)(engine::GameObject& root);
  // Extra parts of the shell's hit effect (the networked one sounds the impact on every machine;
  // the single-player shell sounds its own).
  void (*impact)(engine::GameObject& effect);
};

// The single-player battle's parts.
const TankParts& SinglePlayerParts();

}  // namespace content::tank
