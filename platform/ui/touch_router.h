// TouchRouter: turns this frame's touches into the virtual buttons of the VirtualButton controls
// they landed on. Run by the UISystem right after the input's BeginFrame, so a button goes down
// in the frame its finger lands and its touch is already last in the list (the "last touch" that
// drag-reading game code takes). Several fingers hold several buttons at once.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/input/input.h"
#include "platform/math/vector2.h"
#include "platform/ui/virtual_button.h"

namespace engine {

class TouchRouter {
 public:
  void Route(Input& input);
  // The controls of the old scene are gone: let go of what they held.
  void Forget(Input& input);

 private:
  struct Finger {
    int id;
    Ref<VirtualButton> control;
    Vector2 start;
    Vector2 actual;         // where the finger really is; a tap is reported at its start
    Vector2 reported;       // where this frame's touch list shows it
    bool dragging = false;  // TapOrDrag: moved past the threshold
    bool pinned = true;     // TapOrDrag: still reported at its start
  };

  static VirtualButton* ControlAt(Vector2 pixel);
  static float ThresholdPixels(const VirtualButton& control);
  void Track(Input& input, Finger& f, const Touch& t);
  void Press(Input& input, const std::set<std::string>& held);

  std::vector<Finger> fingers_;
  std::set<std::string> held_;
};

}  // namespace engine
