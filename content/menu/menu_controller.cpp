/*
 * Shows one menu panel at a time and loads scenes by name, reporting on the status line. Panel and
 * label references may be unset; each is tested before use.
 */
#include "content/menu/menu_controller.h"

#include "content/menu/versus_menu.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace menu {

void MenuController::Say(const std::string& text) {
  if (statusText) statusText->text = text;
}

void MenuController::OpenScene(std::string sceneName) {
  auto& engine = engine::Engine::Get();
  // Checked before loading, so an unknown name leaves the player in the menu with a message.
  if (!engine.IsSceneRegistered(sceneName)) {
    Say("The " + sceneName + " is not in this build yet.");
    engine::Log::Info("Menu: no scene named '" + sceneName + "'.");
    return;
  }
  Say("Loading...");
  engine.LoadScene(sceneName);
}

// A name that matches none of the three hides every panel.
void MenuController::SwitchTo(const std::string& panel) {
  if (mainPanel) mainPanel->SetActive(panel == "main");
  if (settingsPanel) settingsPanel->SetActive(panel == "settings");
  if (versusPanel) versusPanel->SetActive(panel == "versus");
}

void MenuController::ShowPanel(std::string panel) {
  SwitchTo(panel);
  Say("");
}

void MenuController::Back() {
  // The versus panel has two screens, so VersusMenu decides the step and calls ShowPanel itself
  // when it leaves the choice.
  if (versusPanel && versusPanel->activeSelf())
    if (auto* versus = versusPanel->GetComponent<VersusMenu>()) return versus->Back();
  ShowPanel("main");
}

}  // namespace menu
