#include "versus/versus_impact_sound_cs.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "vehicle/effect_sound.h"
#include "vehicle/shell_impact.h"
#include "vehicle/tank_layers.h"
#include "versus/versus_damage_control_cs.h"

namespace versus {

// At its first frame: a client places the spawned effect before then.
void Versus_Impact_Sound_CS::Start() {
  const engine::Vector3 at = transform().position();
  const char* sound = vehicle::kGroundHitSound;
  for (engine::Collider* near : engine::Physics::OverlapSphere(
           at, kReach, vehicle::LayerBit(vehicle::kHullLayer) | vehicle::LayerBit(vehicle::kRoadWheelLayer)))
    if (vehicle::Impact_Sound<Versus_Damage_Control_CS>(&near->transform()) == vehicle::kArmourHitSound)
      sound = vehicle::kArmourHitSound;
  vehicle::Play_Effect_Sound(sound, at);
}

}  // namespace versus
