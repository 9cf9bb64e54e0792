/*
 * Each frame Update takes the first case that applies and returns, so one key press does one
 * thing.
 */
#include "content/menu/exit_dialog.h"

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/popup_stack.h"

namespace menu {

void ExitDialog::Update() {
  if (dialog && engine::Popups().AcceptPressed(*dialog)) return ExitYes();
  // CloseTop runs only when the back key is down; if it returns true, the key is spent.
  if (!engine::CurrentInput().backKeyDown() || engine::Popups().CloseTop()) return;
  if (menu && menu->mainPanel && !menu->mainPanel->activeSelf()) return menu->Back();
  if (dialog) dialog->SetActive(true);
}

void ExitDialog::ExitYes() { engine::Application::Quit(); }

void ExitDialog::ExitNo() {
  if (dialog) dialog->SetActive(false);
}

}  // namespace menu
