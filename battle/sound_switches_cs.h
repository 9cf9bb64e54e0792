// Sound_Switches_CS: the menu's stored Sound and Music switches applied to the scene while it
// runs, by muting the mixer's "SE" and "BGM" groups; a switch changed meanwhile (the menu's own
// buttons) is applied at the next frame. The listener volume (the fade's) and the exposed volume
// parameters (the sliders') stay as they are. One per scene: battle, proving ground, menu.
#pragma once

#include <cstdint>

#include "platform/core/type_builder.h"

namespace battle {

class Sound_Switches_CS : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<Sound_Switches_CS>&) {}

  void Awake() override;
  void Update() override;
  // The next scene reads the switches its own way: leave the groups playing.
  void OnDestroy() override;

 private:
  void Apply();
  bool soundOff_ = false, musicOff_ = false;
  std::uint64_t prefsVersion_ = 0;  // the store's version when last applied
};

}  // namespace battle
