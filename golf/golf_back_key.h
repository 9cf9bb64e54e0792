// GolfBackKey: the back key on the golf screen. It closes the newest open
// panel; with none open it stops the golf music (the sound manager outlives
// the scene) and goes back to the menu. The MENU button takes the same way back.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace golf {

class GolfBackKey : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<GolfBackKey>& t) { t.message("BackToMenu", &GolfBackKey::BackToMenu); }
  void Update() override;
  void BackToMenu();
};

}  // namespace golf
