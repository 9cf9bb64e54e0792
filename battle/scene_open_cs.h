// Scene_Open_CS: a menu button's way out of the scene. Wire the button's
// onClick to the message "Button_Push"; it locks the other buttons, fades out
// and opens sceneName after fadeTime.
#pragma once

#include <string>

#include "platform/core/routine.h"
#include "platform/core/type_builder.h"

namespace battle {

class Scene_Open_CS : public engine::Component {
 public:
  std::string sceneName;
  float fadeTime = 1;

  static void Reflect(engine::TypeBuilder<Scene_Open_CS>& t) {
    t.field("sceneName", &Scene_Open_CS::sceneName)
        .field("fadeTime", &Scene_Open_CS::fadeTime)
        .message("Button_Push", &Scene_Open_CS::Button_Push);
  }

  void Button_Push();

 private:
  engine::Routine Open_Scene();
};

}  // namespace battle
