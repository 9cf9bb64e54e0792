// One finger on the screen as a frame sees it, in pixels from the bottom-left corner.
// Read by game code through Input::touches(); written only by Input.
#pragma once

#include "platform/math/vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  Vector2 position{};
  Vector2 deltaPosition{};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
