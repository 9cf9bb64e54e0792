// Laid over a networked battle played from the menu: a Leave button, and a line saying where
// this machine is (the host's addresses and its connected players, or the host a client joined).
// Leave ends the game cleanly (a client disconnects; a host stops, and its clients go back to
// their menus with a message) and opens the menu. Kept across the scene load; it removes itself
// once this machine is in no game any more. Made by VersusMenu from a template.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/ui/text.h"

namespace menu {

class VersusSessionPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> infoText;
  // Set by the menu: the port hosted on, or what the client joined ("HOST:PORT").
  int hostPort = 0;
  std::string joined;

  static void Reflect(engine::TypeBuilder<VersusSessionPanel>& t) {
    t.field("infoText", &VersusSessionPanel::infoText)
        .field("hostPort", &VersusSessionPanel::hostPort)
        .field("joined", &VersusSessionPanel::joined)
        .message("Leave", &VersusSessionPanel::Leave);
  }

  void Update() override;
  void Leave();
  // What infoText shows now.
  std::string Line() const;

 private:
  double nextRefresh_ = 0;
};

}  // namespace menu
