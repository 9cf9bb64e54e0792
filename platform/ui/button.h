// Button: calls its onClick actions and listeners when a press is released over it.
#pragma once

#include "platform/core/event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
 public:
  UIEvent<> onClick;
  // Every click of any button, after its own actions: what a scene's click sound listens to.
  static inline Event<Button&> Clicked;

  static void Reflect(TypeBuilder<Button>& t) {
    ReflectSelectable(t);
    t.field("onClick", &Button::onClick).message("Press", &Button::Press);
  }
  // Clicks as a released press would (scripts and tests).
  void Press();
  void OnPointerClick(Vector2) override { Press(); }
};

}  // namespace engine
