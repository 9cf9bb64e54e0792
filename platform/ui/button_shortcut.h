// ButtonShortcut: a key that clicks the Button on the same object, for players
// on a keyboard; only while the button could take a finger (interactable, its canvas shown, no
// modal popup over it).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace engine {

class ButtonShortcut : public Component {
 public:
  std::string key;  // as the input names keys: "M", "Return", ...

  static void Reflect(TypeBuilder<ButtonShortcut>& t) { t.field("key", &ButtonShortcut::key); }

  void Update() override;
};

}  // namespace engine
