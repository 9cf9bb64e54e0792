#include "platform/ui/button.h"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
