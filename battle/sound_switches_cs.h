// Sound_Switches_CS: the menu's stored Sound and Music switches applied to the battle while
// it runs, by muting the mixer's "SE" and "BGM" groups. The listener volume (the fade's) and
// the exposed volume parameters (the sliders') stay as they are. On the controller's object.
#pragma once

#include "platform/core/type_builder.h"

namespace battle {

class Sound_Switches_CS : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<Sound_Switches_CS>&) {}

  void Awake() override;
  // The next scene reads the switches its own way: leave the groups playing.
  void OnDestroy() override;
};

}  // namespace battle
