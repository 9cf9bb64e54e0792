/*
 * Passes the configured templates and player limit to the current NetSystem in Awake only, so a
 * field changed afterwards is not passed on from here, and ties each component type to the name it
 * is registered under.
 */
#include "platform/net/network_manager.h"

#include "platform/net/net_system.h"
#include "platform/net/network_identity.h"
#include "platform/net/network_start_position.h"
#include "platform/net/network_transform.h"

namespace net {

void NetworkManager::Awake() {
  NetSystem* s = NetSystem::Current();
  if (!s) return;
  s->SetPlayerTemplate(playerPrefab);
  for (const auto& t : spawnPrefabs) s->RegisterSpawnable(t);
  s->maxPlayers = maxPlayers;
}

void RegisterNetComponents() {
  engine::RegisterComponent<NetworkIdentity>("NetworkIdentity");
  engine::RegisterComponent<NetworkTransform>("NetworkTransform");
  engine::RegisterComponent<NetworkManager>("NetworkManager");
  engine::RegisterComponent<NetworkStartPosition>("NetworkStartPosition");
}

}  // namespace net
