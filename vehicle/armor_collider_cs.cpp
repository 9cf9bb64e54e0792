/*
 * On waking, turns the object's collider into a trigger and hides its renderer, skipping whichever
 * is absent.
 */
#include "vehicle/armor_collider_cs.h"

#include "platform/physics/colliders.h"
#include "platform/render/renderer.h"

namespace vehicle {

void Armor_Collider_CS::Awake() {
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

}  // namespace vehicle
