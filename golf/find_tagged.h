// Looks up the component of type C on the first active object with a tag,
// the way the golf components find each other at set-up.
#pragma once

#include "platform/core/game_object.h"

namespace golf {

template <class C>
C* FindTagged(const char* tag) {
  engine::GameObject* o = engine::GameObject::FindWithTag(tag);
  return o ? o->GetComponent<C>() : nullptr;
}

}  // namespace golf
