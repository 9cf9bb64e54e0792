#include "platform/net/network_identity.h"

#include "platform/core/game_object.h"
#include "platform/net/net_system.h"
#include "platform/net/network_behaviour.h"
#include "platform/net/network_transform.h"

namespace net {

void NetworkIdentity::Awake() {
  // An object a client creates for a spawn message knows its id and roles
  // before any component of it gets its first frame.
  if (NetSystem* s = NetSystem::Current(); s && s->isSpawning_) {
    netId_ = s->spawning_.netId;
    isClient_ = true;
    isLocalPlayer_ = s->spawning_.localPlayer;
    hasAuthority_ = s->spawning_.authority;
    playerControllerId_ = s->spawning_.playerControllerId;
  }
}

const std::vector<engine::Ref<NetworkBehaviour>>& NetworkIdentity::behaviours() {
  if (!behavioursKnown_) {
    std::vector<NetworkBehaviour*> found;
    gameObject().GetComponentsInChildren<NetworkBehaviour>(found, true);
    behaviours_.assign(found.begin(), found.end());
    behavioursKnown_ = true;
  }
  return behaviours_;
}

NetworkTransform* NetworkIdentity::poseSync() {
  for (const auto& b : behaviours())
    if (auto* t = dynamic_cast<NetworkTransform*>(b.get())) return t;
  return nullptr;
}

}  // namespace net
