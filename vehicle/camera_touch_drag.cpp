/*
 * Turns a held button into touch movement per call, keeping the touch index and last position in
 * between.
 */
#include "vehicle/camera_touch_drag.h"

#include "platform/input/input_system.h"

namespace vehicle {

std::optional<engine::Vector2> TouchDrag::Step(std::string_view button) {
  const engine::Input& input = engine::CurrentInput();
  std::optional<engine::Vector2> moved;
  if (input.GetButtonDown(button)) {
    isButtonDown = true;
    fingerID = input.touchCount() - 1;
    previousTouchPos = input.GetTouch(fingerID).position;
  } else if (isButtonDown && input.GetButton(button) && fingerID >= 0 && fingerID < input.touchCount()) {
    const engine::Vector2 now = input.GetTouch(fingerID).position;
    moved = now - previousTouchPos;
    previousTouchPos = now;
  }
  // Tested apart from the branches above, so a press and release within one frame still ends the
  // drag.
  if (input.GetButtonUp(button)) isButtonDown = false;
  return moved;
}

}  // namespace vehicle
