/*
 * Ties each of the menu's component classes to a name. The names are plain strings, so renaming a
 * class leaves its registered name unchanged until the string is edited too.
 */
#include "content/menu/menu_registration.h"

#include "content/menu/exit_dialog.h"
#include "content/menu/menu_controller.h"
#include "content/menu/menu_settings.h"
#include "content/menu/versus_menu.h"
#include "content/menu/versus_session_panel.h"
#include "platform/core/type_builder.h"

namespace menu {

void RegisterComponents() {
  engine::RegisterComponent<MenuController>("MenuController");
  engine::RegisterComponent<MenuSettings>("MenuSettings");
  engine::RegisterComponent<ExitDialog>("ExitDialog");
  engine::RegisterComponent<VersusMenu>("VersusMenu");
  engine::RegisterComponent<VersusSessionPanel>("VersusSessionPanel");
}

}  // namespace menu
