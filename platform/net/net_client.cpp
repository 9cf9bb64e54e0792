// The client's side of NetSystem: the handshake, and applying what the
// server sends. Nothing here trusts the server's bytes further than the
// reader's checks; a broken message is dropped with a log line.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/net/net_system.h"
#include "platform/net/network_behaviour.h"
#include "platform/net/network_transform.h"

namespace net {

// Blocks the caller, handling transport events in waits of up to 20 ms, until the host welcomes
// this client, is lost, or the time runs out. Only a welcome returns true; reason is left
// untouched in that case.
bool NetSystem::WaitForWelcome(double seconds, std::string& reason) {
  const double until = Now() + seconds;
  while (transport_ && !welcomed_ && !hostLost_ && Now() < until) {
    TransportEvent e;
    if (transport_->Poll(e, 20)) HandleTransportEvent(e);
  }
  if (welcomed_) return true;
  // The refusal is tested first because a Refuse message also marks the host as lost, and the more
  // telling reason should win.
  reason = !refusal_.empty()            ? "the host refused this client: " + refusal_
           : hostLost_ && connected_     ? "the host closed the connection"
                                         : "no answer from the host";
  return false;
}

// Sends each message to its handler. Before the handshake only Welcome and Refuse get through, so
// the other handlers can rely on welcomed_ being set.
void NetSystem::ClientHandle(MessageView& m) {
  NetReader& r = m.body;
  const auto type = static_cast<MsgType>(m.type);
  if (!welcomed_ && type != MsgType::Welcome && type != MsgType::Refuse)
    return ClientMalformed(std::string(MsgTypeName(m.type)) + " before the handshake");
  switch (type) {
    case MsgType::Welcome: return ClientHandleWelcome(r);
    case MsgType::Refuse: {
      std::string reason;
      r.ReadString(reason);
      refused_ = true;
      refusal_ = r.ok() ? reason : "(unreadable reason)";
      return LoseHost("The host refused this client: " + refusal_ + ".");
    }
    case MsgType::Spawn: return ClientHandleSpawn(r);
    case MsgType::SceneObject: return ClientHandleSceneObject(r);
    case MsgType::SceneRemoved: return ClientHandleSceneRemoved(r);
    case MsgType::Unspawn: return ClientHandleUnspawn(r);
    case MsgType::Owner: return ClientHandleOwner(r);
    case MsgType::Update: return ClientHandleUpdate(r);
    case MsgType::Rpc: return ClientHandleRpc(r);
    case MsgType::Pose: return ClientHandlePose(r);
    // Commands are not run on this side; the identifier is read only so that the error can name
    // the method.
    case MsgType::Command: {
      std::uint32_t id = 0;
      r.ReadPackedUInt32(id);
      const CallEntry* entry = NetRegistry::Get().Find(id);
      if (!entry || entry->kind != CallKind::Command) return ClientMalformed("unknown command identifier");
      engine::Log::Error(CommandReceivedOnClientText(entry->methodName));
      return;
    }
    default:
      return ClientMalformed("unexpected message type " + std::to_string(m.type) + " (" + MsgTypeName(m.type) + ")");
  }
}

void NetSystem::ClientMalformed(const std::string& what) {
  engine::Log::Warning("Dropped a malformed message from the host: " + what + ".");
}

// Only the first reason counts. The flag is set before the callback runs, so a callback that ends
// up here again returns at once instead of recursing.
void NetSystem::LoseHost(const std::string& reason) {
  if (hostLost_) return;
  hostLost_ = true;
  hostLostReason_ = reason;
  engine::Log::Warning(reason);
  if (onHostLost) onHostLost(reason);
}

// Reads all fields first and checks the reader once, before any member changes, so a broken or
// repeated Welcome leaves the state as it was.
void NetSystem::ClientHandleWelcome(NetReader& r) {
  std::uint32_t id = 0;
  std::string scene;
  float time = 0;
  r.ReadPackedUInt32(id);
  r.ReadString(scene);
  r.ReadFloat(time);
  if (!r.ok() || !r.atEnd()) return ClientMalformed("Welcome: " + (r.ok() ? std::string("bytes left over") : r.error()));
  if (welcomed_) return ClientMalformed("a second Welcome");
  welcomed_ = true;
  hostScene_ = scene;
  // What to add to our clock to get the host's: if the host says 12.5 when Now() is 2.0, the
  // offset is 10.5. ClientHandlePose keeps adjusting it.
  serverTimeOffset_ = time - Now();
  haveTimeOffset_ = true;
  engine::Log::Info("Joined the host as connection " + std::to_string(id) + " (scene " + scene + ").");
}

// Checks the header, the id and the template before creating anything. The object then gets its
// roles, its entry in identities_ and its state, and only after that do its start hooks run.
void NetSystem::ClientHandleSpawn(NetReader& r) {
  std::uint32_t netId = 0, controller = 0;
  std::string asset;
  std::uint8_t flags = 0;
  engine::Vector3 position;
  engine::Quaternion rotation;
  NetReader state;
  r.ReadPackedUInt32(netId);
  r.ReadString(asset);
  r.ReadByte(flags);
  r.ReadPackedUInt32(controller);
  r.RequireFinite(true);  // a pose to place an object at
  r.ReadVector3(position);
  r.ReadQuaternion(rotation);
  r.RequireFinite(false);
  // The rest of the message becomes the state's own reader, so the check below covers the header
  // while ApplyState reports errors in the state.
  r.ReadSub(r.remaining(), state);
  if (!r.ok()) return ClientMalformed("Spawn: " + r.error());
  if (netId == 0 || FindIdentity(netId)) return ClientMalformed("Spawn of object " + std::to_string(netId) + ", which exists");
  auto it = spawnables_.find(asset);
  if (it == spawnables_.end()) return ClientMalformed("Spawn of unknown template '" + asset + "'");

  // Bit 0 of flags marks the local player and bit 1 authority, so 3 means both. The values are set
  // before Instantiate, and isSpawning_ is true only during that call.
  spawning_ = {netId, (flags & 1) != 0, (flags & 2) != 0, static_cast<int>(controller)};
  isSpawning_ = true;
  engine::GameObject* object = engine::Engine::Get().Instantiate(it->second, position, rotation.normalized());
  isSpawning_ = false;
  auto* identity = object ? object->GetComponent<NetworkIdentity>() : nullptr;
  if (!identity) return;
  // An inactive template sets up later: give it its roles here as well.
  identity->netId_ = netId;
  identity->isClient_ = true;
  identity->isLocalPlayer_ = (flags & 1) != 0;
  identity->hasAuthority_ = (flags & 2) != 0;
  identity->playerControllerId_ = static_cast<int>(controller);
  identities_[netId] = identity;
  std::string error;
  if (!ApplyState(*identity, state, true, error)) {
    // Not acted on: the object goes before any part of it has had a frame with a half-read state.
    identities_.erase(netId);
    // The map entry has been erased by now, so identities_ keeps no pointer to the destroyed
    // object.
    engine::DestroyImmediate(&identity->gameObject());
    return ClientMalformed("Spawn of " + asset + ": " + error);
  }
  // OnStartClient runs on all behaviours before the first OnStartLocalPlayer, and both see the
  // state already applied.
  for (auto& b : identity->behaviours())
    if (b) b->OnStartClient();
  if (identity->isLocalPlayer_)
    for (auto& b : identity->behaviours())
      if (b) b->OnStartLocalPlayer();
}

// Objects already waiting to be destroyed are passed over, so a message cannot bind to one that is
// about to go.
NetworkIdentity* NetSystem::FindSceneIdentity(int sceneId) const {
  for (NetworkIdentity* identity : engine::FindObjectsOfType<NetworkIdentity>(true))
    if (identity->sceneId == sceneId && !identity->destroyPending()) return identity;
  return nullptr;
}

void NetSystem::ClientHandleSceneObject(NetReader& r) {
  std::uint32_t sceneId = 0, netId = 0;
  r.ReadPackedUInt32(sceneId);
  r.ReadPackedUInt32(netId);
  if (!r.ok()) return ClientMalformed("SceneObject: " + r.error());
  // Scene id 0 counts as no id and is not searched for.
  NetworkIdentity* identity = sceneId ? FindSceneIdentity(static_cast<int>(sceneId)) : nullptr;
  if (!identity) return ClientMalformed("SceneObject " + std::to_string(sceneId) + " is not in this scene");
  // Refuses an object that already has a network id, a zero id, and an id that another object
  // holds; otherwise two objects could claim one id.
  if (identity->netId_ || netId == 0 || FindIdentity(netId))
    return ClientMalformed("SceneObject " + std::to_string(sceneId) + " is live already");
  identity->netId_ = netId;
  identity->isClient_ = true;
  // Authority starts out as false here; an Owner message can grant it later.
  identity->hasAuthority_ = false;
  identities_[netId] = identity;
  std::string error;
  // Unlike in ClientHandleSpawn, a bad state is only logged: the object stays registered and its
  // behaviours still start.
  if (!ApplyState(*identity, r, true, error)) ClientMalformed("SceneObject " + std::to_string(sceneId) + ": " + error);
  for (auto& b : identity->behaviours())
    if (b) b->OnStartClient();
}

void NetSystem::ClientHandleSceneRemoved(NetReader& r) {
  std::uint32_t sceneId = 0;
  if (!r.ReadPackedUInt32(sceneId) || !r.atEnd()) return ClientMalformed("SceneRemoved: " + r.error());
  if (NetworkIdentity* identity = sceneId ? FindSceneIdentity(static_cast<int>(sceneId)) : nullptr)
    engine::DestroyImmediate(&identity->gameObject());
}

void NetSystem::ClientHandleUnspawn(NetReader& r) {
  std::uint32_t netId = 0;
  if (!r.ReadPackedUInt32(netId) || !r.atEnd()) return ClientMalformed("Unspawn: " + r.error());
  // An unknown id is ignored, as the object may already be gone on this side.
  if (NetworkIdentity* identity = FindIdentity(netId)) engine::DestroyImmediate(&identity->gameObject());
}

void NetSystem::ClientHandleOwner(NetReader& r) {
  std::uint32_t netId = 0, controller = 0;
  std::uint8_t flags = 0;
  r.ReadPackedUInt32(netId);
  r.ReadByte(flags);
  r.ReadPackedUInt32(controller);
  if (!r.ok() || !r.atEnd()) return ClientMalformed("Owner: " + r.error());
  NetworkIdentity* identity = FindIdentity(netId);
  if (!identity) return;
  // Worked out before the flag is overwritten, so OnStartLocalPlayer runs only on the change to
  // local player, not when the same Owner message comes again. The hooks run last and see the new
  // roles.
  const bool becomesPlayer = (flags & 1) && !identity->isLocalPlayer_;
  identity->isLocalPlayer_ = (flags & 1) != 0;
  identity->hasAuthority_ = (flags & 2) != 0;
  identity->playerControllerId_ = static_cast<int>(controller);
  if (becomesPlayer)
    for (auto& b : identity->behaviours())
      if (b) b->OnStartLocalPlayer();
}

void NetSystem::ClientHandleUpdate(NetReader& r) {
  // The whole message is split before any object is touched: broken framing
  // anywhere drops every entry.
  struct Entry {
    std::uint32_t netId;
    NetReader state;
  };
  std::vector<Entry> entries;
  std::uint32_t netId = 0;
  while (!r.atEnd()) {
    std::uint32_t step = 0, mask = 0;
    if (!r.ReadPackedUInt32(step)) return ClientMalformed("Update: " + r.error());
    // Ids are sent as steps from the previous one: steps 3 and 2 mean objects 3 and 5. A step of 0
    // would name the same object twice, and the upper bound keeps the sum from wrapping round.
    if (step == 0 || step > UINT32_MAX - netId) return ClientMalformed("Update: object ids out of order");
    netId += step;
    // Marks where the mask begins, because the entry handed to ApplyState has to include the mask
    // as well as the blocks after it.
    const std::size_t start = r.position();
    const std::uint8_t* begin = r.cursor();
    if (!r.ReadPackedUInt32(mask)) return ClientMalformed("Update of object " + std::to_string(netId) + ": " + r.error());
    // One length-prefixed block follows for each set bit, and each turn clears the lowest bit: a
    // mask of binary 1010 means two blocks. They are skipped here only to find the end of the
    // entry.
    for (std::uint32_t bits = mask; bits; bits &= bits - 1) {
      std::uint32_t length = 0;
      NetReader skipped;
      if (!r.ReadPackedUInt32(length) || !r.ReadSub(length, skipped))
        return ClientMalformed("Update of object " + std::to_string(netId) + ": state: " + r.error());
    }
    entries.push_back({netId, NetReader(begin, r.position() - start)});
  }
  if (entries.empty()) return ClientMalformed("Update without an object");
  for (Entry& e : entries) {
    NetworkIdentity* identity = FindIdentity(e.netId);
    // Updates for objects this client does not know are skipped, and the remaining entries still
    // apply.
    if (!identity) continue;
    std::string error;
    if (!ApplyState(*identity, e.state, false, error))
      ClientMalformed("Update of object " + std::to_string(e.netId) + ": " + error);
  }
}

void NetSystem::ClientHandleRpc(NetReader& r) {
  std::uint32_t id = 0, netId = 0;
  r.ReadPackedUInt32(id);
  r.ReadPackedUInt32(netId);
  if (!r.ok()) return ClientMalformed("remote call: " + r.error());
  const CallEntry* entry = NetRegistry::Get().Find(id);
  // Checking the kind as well keeps the identifier of a command from being run as a remote call.
  if (!entry || entry->kind != CallKind::Rpc) return ClientMalformed("unknown remote call identifier");
  if (!client_) {
    engine::Log::Error(RpcReceivedOnServerText(entry->methodName));
    return;
  }
  NetworkIdentity* identity = FindIdentity(netId);
  if (!identity) return;
  NetworkBehaviour* target = nullptr;
  for (auto& b : identity->behaviours())
    if (b && b->typeName() == entry->className) target = b.get();
  if (!target) return ClientMalformed(entry->methodName + " for an object without " + entry->className);
  // The call's arguments are what is left in the reader; invoke reads them itself and returns
  // false when they do not fit.
  if (!entry->invoke(*target, r)) ClientMalformed(entry->methodName + ": " + r.error());
}

void NetSystem::ClientHandlePose(NetReader& r) {
  std::uint32_t ms = 0;
  if (!r.ReadPackedUInt32(ms)) return ClientMalformed("pose: " + r.error());
  const double stamp = ms / 1000.0;
  // The newest stamps tell how far the host's clock is ahead of ours.
  const double sample = stamp - Now();
  // A first sample, or one more than a second off, replaces the offset outright. Smaller
  // differences move it by a twentieth, which smooths out jitter: from 10.0, a sample of 10.2
  // gives 10.01, while one of 12.0 gives 12.0.
  if (!haveTimeOffset_ || sample > serverTimeOffset_ + 1.0 || sample < serverTimeOffset_ - 1.0)
    serverTimeOffset_ = sample;
  else
    serverTimeOffset_ += 0.05 * (sample - serverTimeOffset_);
  haveTimeOffset_ = true;
  while (!r.atEnd()) {
    PoseSnapshot snap;
    std::uint32_t netId = 0;
    // Entries apply as they are read, so a broken one stops the rest but keeps the poses before
    // it, unlike ClientHandleUpdate.
    if (!ReadPoseEntry(r, netId, snap)) return ClientMalformed("pose: " + r.error());
    NetworkIdentity* identity = FindIdentity(netId);
    NetworkTransform* t = identity ? identity->poseSync() : nullptr;
    if (!t) continue;
    // The host's stamp is used rather than the arrival time, so uneven delivery does not distort
    // the spacing of the snapshots.
    snap.time = stamp;
    t->AddSnapshot(snap);
  }
}

}  // namespace net
