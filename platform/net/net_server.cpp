// The server's side of NetSystem: the handshake, what each connection may
// send, spawning, player objects, and the state it sends.
#include <algorithm>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/net/net_system.h"
#include "platform/net/network_behaviour.h"
#include "platform/net/network_transform.h"

namespace net {
namespace {

std::string Hex(std::uint32_t id) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", id);
  return buf;
}

std::string Join(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
  return s.empty() ? "none" : s;
}

// Longest list of networked class names a Hello may carry.
constexpr std::uint32_t kMaxClassNames = 256;

}  // namespace

// Routes one message from a client by its type. Until HandleHello sets welcomed, Hello is the sole
// type let through. Malformed may erase the connection, so c must not be touched after it returns;
// that is why each call to it here is a return.
void NetSystem::ServerHandle(Connection& c, MessageView& m) {
  const auto type = static_cast<MsgType>(m.type);
  if (!c.welcomed && type != MsgType::Hello) return Malformed(c, std::string(MsgTypeName(m.type)) + " before the handshake");
  switch (type) {
    case MsgType::Hello:
      if (c.welcomed) return Malformed(c, "a second Hello");
      return HandleHello(c, m.body);
    case MsgType::Ready:
      if (!m.body.atEnd()) return Malformed(c, "Ready with a body");
      return HandleReady(c);
    case MsgType::Command:
      return HandleCommand(c, m.body);
    case MsgType::Pose:
      return HandlePoseFrom(c, m.body);
    case MsgType::Rpc: {
      // The message is refused whatever it holds; the identifier is read just to name the call,
      // and stays 0 if unreadable.
      std::uint32_t id = 0;
      m.body.ReadPackedUInt32(id);
      const CallEntry* entry = NetRegistry::Get().Find(id);
      const std::string name = entry ? entry->methodName : "0x" + Hex(id);
      if (!client_) engine::Log::Error(RpcReceivedOnServerText(name));
      return Malformed(c, "remote call " + name + " sent to the host");
    }
    default:
      return Malformed(c, "unexpected message type " + std::to_string(m.type) + " (" + MsgTypeName(m.type) + ")");
  }
}

// Decodes the whole Hello before judging it, so one ok() check covers all reads. Bytes that do not
// decode go to Malformed, which lets the client try again up to the limit; a well-formed Hello
// that does not match goes to Refuse.
void NetSystem::HandleHello(Connection& c, NetReader& r) {
  std::uint32_t version = 0, count = 0;
  r.ReadPackedUInt32(version);
  r.ReadPackedUInt32(count);
  if (r.ok() && count > kMaxClassNames) r.Fail("too many class names");
  std::vector<std::string> theirs;
  for (std::uint32_t i = 0; r.ok() && i < count; ++i) {
    std::string name;
    if (r.ReadString(name)) theirs.push_back(std::move(name));
  }
  if (r.ok() && !r.atEnd()) r.Fail("bytes left over");
  if (!r.ok()) return Malformed(c, "Hello: " + r.error());
  if (version != kProtocolVersion)
    return Refuse(c, "its protocol version " + std::to_string(version) + " differs from the host's " +
                         std::to_string(kProtocolVersion));
  const auto& ours = NetRegistry::Get().classNames();
  // Compared in both directions, whatever the order: with A and B here and B and C in the Hello, A
  // is missing and C is unknown.
  std::vector<std::string> missing, unknown;
  for (const auto& n : ours)
    if (std::find(theirs.begin(), theirs.end(), n) == theirs.end()) missing.push_back(n);
  for (const auto& n : theirs)
    if (!ours.count(n)) unknown.push_back(n);
  if (!missing.empty() || !unknown.empty())
    return Refuse(c, "its networked classes differ from the host's (missing: " + Join(missing) +
                         "; not on the host: " + Join(unknown) + ")");
  c.welcomed = true;
  NetWriter w = BeginMessage(MsgType::Welcome);
  w.WritePackedUInt32(static_cast<std::uint32_t>(c.id));
  w.WriteString(engine::Engine::TryGet() ? engine::Engine::Get().activeSceneName() : "");
  w.WriteFloat(static_cast<float>(Now()));
  Enqueue(c, w, static_cast<std::uint16_t>(MsgType::Welcome));
  engine::Log::Info("Connection " + std::to_string(c.id) + " (" + c.address + ") joined.");
}

// Tells the client why and ends the connection. The entry stays in connections_ with closing set,
// so that spawns and poses skip it; Malformed by contrast removes its entry when it disconnects.
void NetSystem::Refuse(Connection& c, const std::string& reason) {
  engine::Log::Warning("Refused the client at " + c.address + ": " + reason + ".");
  NetWriter w = BeginMessage(MsgType::Refuse);
  w.WriteString(reason);
  Enqueue(c, w, static_cast<std::uint16_t>(MsgType::Refuse));
  transport_->Send(c.peer, kReliableChannel, c.outbox, true);
  c.outbox.clear();
  transport_->Disconnect(c.peer);
  c.closing = true;
}

// Counts rejected messages in a sliding window. Each call adds the current time and drops expired
// times from the front, where the oldest are, so a few bad messages spread over a long time cost
// nothing but log lines.
void NetSystem::Malformed(Connection& c, const std::string& what) {
  engine::Log::Warning("Dropped a malformed message from " + c.address + " (connection " + std::to_string(c.id) +
                       "): " + what + ".");
  const double now = Now();
  c.malformed.push_back(now);
  while (!c.malformed.empty() && c.malformed.front() < now - kMalformedWindowSeconds) c.malformed.pop_front();
  // The message that just reaches the limit is still tolerated.
  if (static_cast<int>(c.malformed.size()) > kMalformedLimit && !c.local) {
    engine::Log::Warning("Disconnected " + c.address + " (connection " + std::to_string(c.id) + "): more than " +
                         std::to_string(kMalformedLimit) + " malformed messages within " +
                         std::to_string(static_cast<int>(kMalformedWindowSeconds)) + " s.");
    transport_->Disconnect(c.peer);
    c.closing = true;
    // This erases c, so it has to come last.
    RemoveConnection(c.id, "too many malformed messages");
  }
}

void NetSystem::HandleReady(Connection& c) {
  // A repeated Ready is ignored; otherwise the client would get the world and a placeholder twice.
  if (c.ready) return;
  // Whatever is still unannounced goes out to the others first, so this one gets it once, below.
  FlushPendingSpawns();
  c.ready = true;
  // Logged so a watcher knows when this connection's player object is made (the order slots are taken in).
  if (!c.local) engine::Log::Info("Connection " + std::to_string(c.id) + " (" + c.address + ") is ready.");
  if (!sceneStarted_) return;  // StartServerScene sends the world
  // The world goes before the placeholder, which is queued as a pending spawn and reaches this
  // client with a later flush, since ready is now true.
  SendWorld(c);
  AddPlaceholderPlayer(c);
}

// Checks a command from the outside in: decodable header, known identifier, right kind, live
// object, behaviour of the registered class, ownership. Only then does the invoker read the
// arguments, from what is left in r.
void NetSystem::HandleCommand(Connection& c, NetReader& r) {
  std::uint32_t id = 0, netId = 0;
  r.ReadPackedUInt32(id);
  r.ReadPackedUInt32(netId);
  if (!r.ok()) return Malformed(c, "command: " + r.error());
  const CallEntry* entry = NetRegistry::Get().Find(id);
  if (!entry) return Malformed(c, "unknown command identifier " + Hex(id));
  if (entry->kind != CallKind::Command) return Malformed(c, entry->methodName + " is not a command");
  NetworkIdentity* identity = FindIdentity(netId);
  if (!identity) return;  // removed or replaced a moment ago: a normal race
  NetworkBehaviour* target = nullptr;
  for (auto& b : identity->behaviours())
    if (b && b->typeName() == entry->className) target = b.get();
  if (!target)
    return Malformed(c, entry->methodName + " for object " + std::to_string(netId) + ", which has no " +
                            entry->className);
  // Only the owner may command an object. The refusal is logged but does not count toward the
  // malformed limit.
  if (identity->connectionToClient() != c.id) {
    engine::Log::Warning("Refused " + entry->methodName + " from " + c.address + " (connection " +
                         std::to_string(c.id) + "): object " + std::to_string(netId) + " is not its own.");
    return;
  }
  // Set before the invoker reads the arguments, so that an infinity or NaN fails ReadFloat and the
  // method does not run.
  r.RequireFinite(true);
  if (!entry->invoke(*target, r)) return Malformed(c, entry->methodName + ": " + r.error());
}

// Applies a batch of poses that share one time stamp. Entries are taken one by one, so those ahead
// of a bad entry have already been added when the rest is dropped.
void NetSystem::HandlePoseFrom(Connection& c, NetReader& r) {
  std::uint32_t ms = 0;
  if (!r.ReadPackedUInt32(ms)) return Malformed(c, "pose: " + r.error());
  while (!r.atEnd()) {
    PoseSnapshot snap;
    std::uint32_t netId = 0;
    if (!ReadPoseEntry(r, netId, snap)) return Malformed(c, "pose: " + r.error());
    NetworkIdentity* identity = FindIdentity(netId);
    // The entry is already consumed, so the loop goes on with the next one.
    if (!identity) continue;
    NetworkTransform* t = identity->poseSync();
    if (!t || identity->connectionToClient() != c.id || !t->clientAuthority)
      return Malformed(c, "pose for object " + std::to_string(netId) + ", which it does not move");
    snap.time = ms / 1000.0;
    t->AddSnapshot(snap);
  }
}

// Brings the scene's objects to life on the server, then serves the clients whose Ready came
// before the scene started. Once sceneStarted_ is set, HandleReady sends the world itself.
void NetSystem::StartServerScene() {
  sceneStarted_ = true;
  std::vector<NetworkIdentity*> scene = engine::FindObjectsOfType<NetworkIdentity>(true);
  std::stable_sort(scene.begin(), scene.end(), [](auto* a, auto* b) { return a->sceneId < b->sceneId; });
  // A nonzero netId_ marks an object that is already live.
  for (NetworkIdentity* identity : scene)
    if (identity->sceneId != 0 && identity->netId_ == 0) GoLiveOnServer(*identity, kNoConnection);
  for (auto& [id, c] : connections_) {
    if (!c.ready) continue;
    if (!c.local) SendWorld(c);
    AddPlaceholderPlayer(c);
  }
}

// Queues what a newly ready client must know: first the scene objects destroyed so far, then the
// live objects with their state. Spawned objects not yet in announced_ are left out, because
// FlushPendingSpawn will still send them to this client.
void NetSystem::SendWorld(Connection& c) {
  for (int sceneId : removedSceneIds_) {
    NetWriter w = BeginMessage(MsgType::SceneRemoved);
    w.WritePackedUInt32(static_cast<std::uint32_t>(sceneId));
    Enqueue(c, w, static_cast<std::uint16_t>(MsgType::SceneRemoved));
  }
  for (auto& [netId, ref] : identities_) {
    NetworkIdentity* identity = ref.get();
    if (!identity) continue;
    if (identity->sceneId) {
      NetWriter w = BeginMessage(MsgType::SceneObject);
      w.WritePackedUInt32(static_cast<std::uint32_t>(identity->sceneId));
      w.WritePackedUInt32(netId);
      bool changed = false;
      WriteState(*identity, w, true, changed);
      Enqueue(c, w, static_cast<std::uint16_t>(MsgType::SceneObject));
    } else if (announced_.count(netId)) {
      Enqueue(c, SpawnMessage(*identity, c), static_cast<std::uint16_t>(MsgType::Spawn));
    }
  }
}

// Gives a connection its first player object, if a template is set. Spawn leaves the object
// pending, so its player and owner flags travel in the later Spawn message instead of an Owner
// message.
void NetSystem::AddPlaceholderPlayer(Connection& c) {
  if (c.local && dedicated_) return;
  if (!playerTemplate_) return;
  engine::GameObject* placeholder =
      engine::Engine::Get().Instantiate(playerTemplate_, engine::Vector3{}, engine::Quaternion{});
  if (!placeholder || !Spawn(placeholder, c.id)) return;
  ReplacePlayerForConnection(c.id, placeholder, 0);
}

// Forgets a connection and destroys what it owned. An unknown id is ignored. The erase comes last
// because c points into connections_.
void NetSystem::RemoveConnection(int id, const std::string& why) {
  Connection* c = FindConnection(id);
  if (!c) return;
  engine::Log::Info("Connection " + std::to_string(id) + " (" + c->address + ") left: " + why + ".");
  // A long-running host keeps the most recent ones only.
  if (pastConnections_.size() >= kPastConnectionsKept) pastConnections_.erase(pastConnections_.begin());
  if (!c->local)
    pastConnections_.push_back("connection " + std::to_string(id) + " " + c->address + " (left): " +
                               c->stats.Summary(Now() - c->stats.since));
  // Its placeholder and player objects go with it, on every client.
  for (auto& [netId, ref] : identities_)
    if (NetworkIdentity* identity = ref.get(); identity && identity->owner_ == id) {
      identity->owner_ = kNoConnection;
      engine::Destroy(&identity->gameObject());
    }
  connections_.erase(id);
}

// Puts an object made from a registered template under network control. It goes live at once but
// is merely queued for the clients, so changes made before the flush are already in its Spawn
// message.
bool NetSystem::Spawn(engine::GameObject* object, int ownerConnection) {
  if (!object) return false;
  auto* identity = object->GetComponent<NetworkIdentity>();
  if (!server_) {
    engine::Log::Error("Spawn of " + object->name() + " where no server is active.");
    return false;
  }
  if (!identity) {
    engine::Log::Error("Spawn of " + object->name() + ": it has no NetworkIdentity.");
    return false;
  }
  // Already live: this counts as success, and ownerConnection is ignored.
  if (identity->netId_) return true;
  if (!spawnables_.count(identity->assetId)) {
    engine::Log::Error("Spawn of " + object->name() + ": it was not made from a template registered for spawning.");
    return false;
  }
  GoLiveOnServer(*identity, ownerConnection);
  pendingSpawns_.push_back(identity->netId_);
  return true;
}

// Makes object the player of a connection, spawning it first if needed. A local owner learns of it
// through OnStartLocalPlayer, a remote one through an Owner message if the object was already
// announced, else through the flags of the pending Spawn.
bool NetSystem::ReplacePlayerForConnection(int connection, engine::GameObject* object, int playerControllerId) {
  Connection* c = FindConnection(connection);
  auto* identity = object ? object->GetComponent<NetworkIdentity>() : nullptr;
  if (!server_ || !c || !identity) {
    engine::Log::Error("ReplacePlayerForConnection: no such connection or no networked object.");
    return false;
  }
  // Returns before the old player is touched, so a failed spawn leaves the connection's player as
  // it was.
  if (!identity->netId_ && !Spawn(object, connection)) return false;
  // The old player object stays the connection's (it goes when the connection does), but is no longer its player.
  if (engine::GameObject* old = c->player.get(); old && old != object) {
    auto* oldIdentity = old->GetComponent<NetworkIdentity>();
    if (oldIdentity) {
      oldIdentity->isLocalPlayer_ = false;
      if (!c->local && announced_.count(oldIdentity->netId_)) {
        NetWriter w = BeginMessage(MsgType::Owner);
        w.WritePackedUInt32(oldIdentity->netId_);
        w.WriteByte(0);
        w.WritePackedUInt32(static_cast<std::uint32_t>(oldIdentity->playerControllerId_));
        Enqueue(*c, w, static_cast<std::uint16_t>(MsgType::Owner));
      }
    }
  }
  SetOwnerFlags(*identity, connection, playerControllerId);
  // SpawnMessage compares against this to set the player bit, so it has to be set before a pending
  // spawn is flushed.
  c->player = object;
  c->playerControllerId = playerControllerId;
  if (c->local) {
    identity->isLocalPlayer_ = true;
    for (auto& b : identity->behaviours())
      if (b) b->OnStartLocalPlayer();
  } else if (announced_.count(identity->netId_)) {
    // Not in the spawn message any more: tell the owner now.
    NetWriter w = BeginMessage(MsgType::Owner);
    w.WritePackedUInt32(identity->netId_);
    // Both bits of SpawnMessage's flag byte: 1 for player plus 2 for owned.
    w.WriteByte(3);
    w.WritePackedUInt32(static_cast<std::uint32_t>(playerControllerId));
    Enqueue(*c, w, static_cast<std::uint16_t>(MsgType::Owner));
  }
  return true;
}

NetWriter NetSystem::SpawnMessage(NetworkIdentity& identity, const Connection& to) const {
  NetWriter w = BeginMessage(MsgType::Spawn);
  w.WritePackedUInt32(identity.netId_);
  w.WriteString(identity.assetId);
  const bool owned = identity.owner_ == to.id;
  const bool player = owned && to.player.get() == &identity.gameObject();
  // Depends on the receiver, so the message is built for each one: its player gets 3, another
  // object it owns 2, any other object 0.
  w.WriteByte(static_cast<std::uint8_t>((player ? 1 : 0) | (owned ? 2 : 0)));
  w.WritePackedUInt32(static_cast<std::uint32_t>(identity.playerControllerId_));
  w.WriteVector3(identity.transform().position());
  w.WriteQuaternion(identity.transform().rotation());
  bool changed = false;
  const_cast<NetSystem*>(this)->WriteState(identity, w, true, changed);
  return w;
}

// Announces one pending object to the ready remote clients. An id that is not pending is ignored,
// so a repeated call sends nothing twice.
void NetSystem::FlushPendingSpawn(std::uint32_t netId) {
  auto it = std::find(pendingSpawns_.begin(), pendingSpawns_.end(), netId);
  if (it == pendingSpawns_.end()) return;
  // Removed before the lookup, so an object that vanished while pending is dropped as well and the
  // loop in FlushPendingSpawns can end.
  pendingSpawns_.erase(it);
  NetworkIdentity* identity = FindIdentity(netId);
  if (!identity) return;
  announced_.insert(netId);
  for (auto& [id, c] : connections_)
    if (c.ready && !c.local && !c.closing)
      Enqueue(c, SpawnMessage(*identity, c), static_cast<std::uint16_t>(MsgType::Spawn));
}

void NetSystem::FlushPendingSpawns() {
  while (!pendingSpawns_.empty()) FlushPendingSpawn(pendingSpawns_.front());
}

// Gathers the state changed since the last call, then clears the dirty bits even when nobody is
// listening or the object is still pending: those clients get its state later from SendWorld or
// SpawnMessage.
void NetSystem::SendUpdates() {
  const bool anyone = readyRemoteCount() > 0;
  // One Update per tick carries every changed object, in ascending id order,
  // each id as the step from the one before: most ticks change a few angles,
  // and a message header per object would cost as much as the angle.
  NetWriter batch = BeginMessage(MsgType::Update);
  std::uint32_t previousId = 0;
  const std::size_t empty = batch.size();
  for (auto& [netId, ref] : identities_) {
    NetworkIdentity* identity = ref.get();
    if (!identity) continue;
    bool dirty = false;
    for (auto& b : identity->behaviours()) dirty = dirty || (b && b->syncVarDirtyBits());
    if (!dirty) continue;
    if (anyone && (identity->sceneId || announced_.count(netId))) {
      NetWriter entry;
      bool changed = false;
      WriteState(*identity, entry, false, changed);
      if (changed) {
        // The 5 is the longest packed id step. The comparison with empty keeps a batch without
        // entries from being sent.
        if (batch.size() + entry.size() + 5 > kMaxMessageBytes && batch.size() > empty) {
          EnqueueToReady(batch, static_cast<std::uint16_t>(MsgType::Update));
          batch = BeginMessage(MsgType::Update);
          // Each message counts its steps from 0: ids 5, 9 and 12 go as 5, 4 and 3, but 12 opening
          // a new batch goes as 12.
          previousId = 0;
        }
        batch.WritePackedUInt32(netId - previousId);
        batch.WriteBytes(entry.bytes());
        previousId = netId;
      }
    }
    for (auto& b : identity->behaviours())
      if (b) b->ClearAllDirtyBits();
  }
  if (batch.size() > empty) EnqueueToReady(batch, static_cast<std::uint16_t>(MsgType::Update));
}

}  // namespace net
