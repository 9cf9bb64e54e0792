/*
 * Breaks an object once, after a delay. isLiving is cleared before the wait, so more bodies
 * entering during lagTime start no second break.
 */
#include "vehicle/break_object_cs.h"

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "vehicle/effect_sound.h"

namespace vehicle {

void Break_Object_CS::OnTriggerEnter(engine::Collider& other) {
  if (isLiving && !other.isTrigger()) StartRoutine(Broken());
}

engine::Routine Break_Object_CS::Broken() {
  isLiving = false;
  co_await engine::WaitForSeconds{lagTime};
  Break_Apart(gameObject(), brokenPrefab);
}

void Break_Object_CS::Break_Apart(engine::GameObject& object, const engine::TemplateRef& brokenPrefab) {
  const engine::Transform& at = object.transform();
  // Without a prefab the object still sounds and disappears, leaving no pieces.
  if (brokenPrefab) engine::Instantiate(brokenPrefab, at.position(), at.rotation());
  Play_Effect_Sound(kCrateSound, at.position());
  engine::Destroy(&object);
}

}  // namespace vehicle
