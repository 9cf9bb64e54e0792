// NetworkManager: the scene's configuration of the multiplayer layer: the
// placeholder player template every connection gets, the templates the
// server may spawn, and how many players the host takes. Hands them to the
// NetSystem at set-up; does nothing where no NetSystem runs.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/template.h"
#include "platform/core/type_builder.h"

namespace net {

class NetworkManager : public engine::Component {
 public:
  engine::TemplateRef playerPrefab;
  std::vector<engine::TemplateRef> spawnPrefabs;
  int maxPlayers = 8;

  static void Reflect(engine::TypeBuilder<NetworkManager>& t) {
    t.field("playerPrefab", &NetworkManager::playerPrefab)
        .field("spawnPrefabs", &NetworkManager::spawnPrefabs)
        .field("maxPlayers", &NetworkManager::maxPlayers);
  }

  void Awake() override;
};

// Registers the layer's components by name (called from content::RegisterComponents).
void RegisterNetComponents();

}  // namespace net
