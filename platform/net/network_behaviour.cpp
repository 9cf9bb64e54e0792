/*
 * Answers a component's role questions through the NetworkIdentity, looked up anew on each call,
 * and the machine-wide ones through the current NetSystem. Where either is absent, the answer
 * falls back to 0, false or kNoConnection. The call templates in the header ask these questions
 * first, then start a message with BeginCall and pass it to one of the senders.
 */
#include "platform/net/network_behaviour.h"

#include "platform/core/game_object.h"
#include "platform/net/net_system.h"

namespace net {

NetworkIdentity* NetworkBehaviour::identity() const { return GetComponentInParent<NetworkIdentity>(); }

std::uint32_t NetworkBehaviour::netId() const {
  auto* id = identity();
  return id ? id->netId() : 0;
}
bool NetworkBehaviour::isServer() const {
  auto* id = identity();
  return id && id->isServer();
}
bool NetworkBehaviour::isClient() const {
  auto* id = identity();
  return id && id->isClient();
}
bool NetworkBehaviour::isLocalPlayer() const {
  auto* id = identity();
  return id && id->isLocalPlayer();
}
bool NetworkBehaviour::hasAuthority() const {
  auto* id = identity();
  return id && id->hasAuthority();
}
int NetworkBehaviour::connectionToClient() const {
  auto* id = identity();
  return id ? id->connectionToClient() : kNoConnection;
}

bool NetworkBehaviour::ClientIsActive() {
  auto* s = NetSystem::Current();
  return s && s->clientActive();
}
bool NetworkBehaviour::ServerIsActive() {
  auto* s = NetSystem::Current();
  return s && s->serverActive();
}
bool NetworkBehaviour::HostIsRunning() {
  auto* s = NetSystem::Current();
  return s && s->localClientActive();
}

// The caller appends the arguments after this header, so the order of call id and netId is part of
// the wire format.
NetWriter NetworkBehaviour::BeginCall(MsgType type, std::uint32_t id) const {
  NetWriter w = BeginMessage(type);
  w.WritePackedUInt32(id);
  w.WritePackedUInt32(netId());
  return w;
}

// Neither sender tests for a null system: the active checks in CallCommand and CallRpc come first.
void NetworkBehaviour::SendCommand(NetWriter& w) { NetSystem::Current()->SendCommand(*this, w); }
void NetworkBehaviour::SendRpc(NetWriter& w) { NetSystem::Current()->SendRpc(*this, w); }

}  // namespace net
