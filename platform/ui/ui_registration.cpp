/*
 * Enters the user-interface component types in the registry, one call for each, pairing the C++
 * type with a string name.
 */
#include "platform/ui/ui_registration.h"

#include "platform/core/type_builder.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/button_shortcut.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/popup_stack.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/tween.h"
#include "platform/ui/virtual_button.h"

namespace engine {

// Each name is a string of its own, so renaming a class leaves it unchanged, and whatever looks a
// type up by name depends on that spelling. A new component needs its header included above and
// its own line here.
void RegisterUIComponents() {
  RegisterComponent<Canvas>("Canvas");
  RegisterComponent<CanvasScaler>("CanvasScaler");
  RegisterComponent<RectTransform>("RectTransform");
  RegisterComponent<Text>("Text");
  RegisterComponent<Image>("Image");
  RegisterComponent<Shadow>("Shadow");
  // Has no header of its own name above; it arrives through another include.
  RegisterComponent<Outline>("Outline");
  RegisterComponent<Button>("Button");
  RegisterComponent<ButtonShortcut>("ButtonShortcut");
  RegisterComponent<Slider>("Slider");
  RegisterComponent<Toggle>("Toggle");
  RegisterComponent<Animator>("Animator");
  RegisterComponent<VirtualButton>("VirtualButton");
  RegisterComponent<PopupPanel>("PopupPanel");
  RegisterComponent<Tween>("Tween");
}

}  // namespace engine
