/*
 * Stores the new state before notifying, so handlers read it; unchanged, silent.
 */
#include "platform/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(isOn_);
}

}  // namespace engine
