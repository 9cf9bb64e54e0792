// The menu screen: switches between its panels and opens the game's scenes by name,
// saying so on the status line when a mode is not in this build yet.
// Its buttons call it by message from content/scenes/menu.json.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/ui/text.h"

namespace menu {

class MenuController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::GameObject> settingsPanel;
  engine::Ref<engine::GameObject> versusPanel;
  engine::Ref<engine::Text> statusText;

  static void Reflect(engine::TypeBuilder<MenuController>& t) {
    t.field("mainPanel", &MenuController::mainPanel)
        .field("settingsPanel", &MenuController::settingsPanel)
        .field("versusPanel", &MenuController::versusPanel)
        .field("statusText", &MenuController::statusText)
        .message("OpenScene", &MenuController::OpenScene)
        .message("ShowPanel", &MenuController::ShowPanel);
  }

  // Leaves the status line alone: a message from the game just left may be on it.
  void Start() override { SwitchTo("main"); }
  // Loads the scene at the end of the frame; an unknown name only shows a message.
  void OpenScene(std::string sceneName);
  // "main", "settings" or "versus".
  void ShowPanel(std::string panel);
  // The back key on a sub-panel: one screen back, as its Back button goes (the join screen to the
  // Host / Join choice, any other sub-panel to the main one).
  void Back();

 private:
  void Say(const std::string& text);
  void SwitchTo(const std::string& panel);
};

}  // namespace menu
