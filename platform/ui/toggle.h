// Toggle: an on/off switch flipped by a click (sound and music switches).
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Toggle : public Selectable {
 public:
  UIEvent<bool> onValueChanged;

  static void Reflect(TypeBuilder<Toggle>& t) {
    ReflectSelectable(t);
    t.field("isOn", &Toggle::isOn_).field("onValueChanged", &Toggle::onValueChanged);
  }
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  void OnPointerClick(Vector2) override { SetIsOn(!isOn_); }

 private:
  bool isOn_ = true;
};

}  // namespace engine
