// ExitDialog: the back key in the menu. It closes the newest open popup, or
// goes one screen back from a sub-panel (settings, versus, its join screen); otherwise it asks "Are you sure you want to exit?" — Yes (or Enter) quits
// the game, No (or the back key again) closes the dialog. It sits on an active holder; the
// dialog panel is its child.
#pragma once

#include "platform/core/component.h"
#include "content/menu/menu_controller.h"
#include "platform/core/type_builder.h"

namespace menu {

class ExitDialog : public engine::Component {
 public:
  engine::Ref<engine::GameObject> dialog;
  engine::Ref<MenuController> menu;

  static void Reflect(engine::TypeBuilder<ExitDialog>& t) {
    t.field("dialog", &ExitDialog::dialog)
        .field("menu", &ExitDialog::menu)
        .message("ExitYes", &ExitDialog::ExitYes).message("ExitNo", &ExitDialog::ExitNo);
  }

  void Update() override;
  void ExitYes();
  void ExitNo();
};

}  // namespace menu
