// Fade_Control_CS: the full-screen fade of the battle — in at scene start,
// out (with the sound) before Scene_Open_CS changes the scene.
#pragma once

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_builder.h"

namespace engine {
class Image;
}

namespace battle {

class Fade_Control_CS : public engine::Component {
 public:
  engine::Ref<engine::Image> fadeImage;  // optional: without it nothing fades

  static void Reflect(engine::TypeBuilder<Fade_Control_CS>& t);

  void Awake() override;

  engine::Routine Fade_In(float seconds);
  engine::Routine Fade_Out(float seconds);

 private:
  void CoverScreen();
  void Apply(float opacity, float listenerVolume);
};

}  // namespace battle
