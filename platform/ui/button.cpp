/*
 * Drops presses while not interactable, otherwise runs onClick and then raises Clicked.
 */
#include "platform/ui/button.h"

namespace engine {

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
  Clicked.Raise(*this);
}

}  // namespace engine
