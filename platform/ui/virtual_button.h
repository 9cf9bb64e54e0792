// VirtualButton: an on-screen control that presses a named virtual button of the input for the
// finger that touches it. The TouchRouter (in the UISystem) finds it by hit test; game code only
// reads the button by name, so the same control serves a finger, the mouse and a script.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace engine {

enum class VirtualButtonMode {
  Hold = 0,       // held by the finger that pressed it until that finger lifts, even off the control
  Slide = 1,      // like Hold, but the finger moves it to another Slide control it slides onto (a pad)
  TapOrDrag = 2,  // open screen: a tap gives buttonName for one frame, a drag holds dragButtonName
};

class VirtualButton : public Component {
 public:
  std::string buttonName;
  VirtualButtonMode mode = VirtualButtonMode::Hold;
  std::string dragButtonName;  // TapOrDrag only
  float dragThreshold = 10;    // TapOrDrag: canvas units a finger moves before a tap becomes a drag

  static void Reflect(TypeBuilder<VirtualButton>& t) {
    t.field("buttonName", &VirtualButton::buttonName)
        .field("mode", &VirtualButton::mode)
        .field("dragButtonName", &VirtualButton::dragButtonName)
        .field("dragThreshold", &VirtualButton::dragThreshold);
  }
};

}  // namespace engine
