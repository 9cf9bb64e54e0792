// NetworkIdentity: makes an object networked. It carries the instance id,
// whether this machine serves the object, is a client of it, or has it as its
// player object, and which connection owns it on the server. Scene objects
// carry a designer-set sceneId; spawnable templates carry their assetId.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"

namespace net {

class NetworkBehaviour;
class NetworkTransform;

inline constexpr int kNoConnection = -1;
inline constexpr int kLocalConnection = 0;  // the host's own client

class NetworkIdentity : public engine::Component {
 public:
  // Non-zero for an object that is part of the scene on every machine: the
  // server and clients match it by this number.
  int sceneId = 0;
  // The spawnable template this object was made from (written when the
  // template is registered for spawning).
  std::string assetId;

  static void Reflect(engine::TypeBuilder<NetworkIdentity>& t) {
    t.field("sceneId", &NetworkIdentity::sceneId).field("assetId", &NetworkIdentity::assetId);
  }

  void Awake() override;

  std::uint32_t netId() const { return netId_; }
  bool isServer() const { return isServer_; }
  bool isClient() const { return isClient_; }
  bool isLocalPlayer() const { return isLocalPlayer_; }
  // The owner's machine may act for the object: its player object, or the server for what no client owns.
  bool hasAuthority() const { return hasAuthority_; }
  // Server side: the connection that owns the object, or kNoConnection.
  int connectionToClient() const { return owner_; }
  int playerControllerId() const { return playerControllerId_; }

  // The networked components of the object and its children, in tree order,
  // fixed when the object goes live so both ends number them alike; one
  // removed since then reads as null.
  const std::vector<engine::Ref<NetworkBehaviour>>& behaviours();
  // The object's transform sync: the first NetworkTransform among those, or
  // null. A pose entry names only the object, so it moves this one (a tank's
  // sits on its hull, below the root that stays where the tank was spawned).
  NetworkTransform* poseSync();

 private:
  friend class NetSystem;
  std::uint32_t netId_ = 0;
  bool isServer_ = false;
  bool isClient_ = false;
  bool isLocalPlayer_ = false;
  bool hasAuthority_ = false;
  int owner_ = kNoConnection;
  int playerControllerId_ = 0;
  bool behavioursKnown_ = false;
  std::vector<engine::Ref<NetworkBehaviour>> behaviours_;
};

}  // namespace net
