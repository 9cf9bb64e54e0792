#include "platform/ui/button_shortcut.h"

#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace engine {

void ButtonShortcut::Update() {
  if (key.empty() || !CurrentInput().GetKeyDown(key)) return;
  auto* button = gameObject().GetComponent<Button>();
  const auto* canvas = gameObject().GetComponentInParent<Canvas>();
  // A modal popup over the button takes its key as it takes its touches.
  if (button && canvas && canvas->isActiveAndEnabled() && !UISystem::CoveredByModal(&gameObject())) button->Press();
}

}  // namespace engine
