#include "vehicle/break_object_cs.h"

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"

namespace vehicle {

void Break_Object_CS::OnTriggerEnter(engine::Collider& other) {
  if (isLiving && !other.isTrigger()) StartRoutine(Broken());
}

engine::Routine Break_Object_CS::Broken() {
  isLiving = false;
  co_await engine::WaitForSeconds{lagTime};
  if (brokenPrefab) engine::Instantiate(brokenPrefab, transform().position(), transform().rotation());
  engine::Destroy(&gameObject());
}

}  // namespace vehicle
