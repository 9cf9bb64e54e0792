// The roles, the frame hooks and what server and client share. The server's
// handling of peers is in net_server.cpp, the client's in net_client.cpp.
#include "platform/net/net_system.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/net/network_behaviour.h"
#include "platform/net/network_transform.h"

namespace net {

NetSystem::NetSystem() = default;
NetSystem::~NetSystem() = default;

NetSystem* NetSystem::Current() {
  engine::Engine* e = engine::Engine::TryGet();
  return e ? e->GetSystem<NetSystem>() : nullptr;
}

double NetSystem::Now() const {
  using clock = std::chrono::steady_clock;
  // Set by the first call and shared by every NetSystem in the process, so times are comparable
  // across Stop and restart. The steady clock does not jump when the system time is changed.
  static const clock::time_point start = clock::now();
  return std::chrono::duration<double>(clock::now() - start).count();
}

double NetSystem::serverTime() const { return server_ ? Now() : Now() + serverTimeOffset_; }

void NetSystem::StartHost(std::unique_ptr<NetTransport> transport, bool dedicated) {
  // Must come first: StartServer calls Stop, which would wipe the role flags and the local
  // connection set below.
  StartServer(std::move(transport));
  client_ = true;
  dedicated_ = dedicated;
  Connection local;
  local.id = kLocalConnection;
  // The local record skips the handshake and is ready from the start. The local flag keeps it away
  // from the transport, whose peer ids mean nothing for it.
  local.local = true;
  local.welcomed = true;
  local.ready = true;
  local.address = "local";
  local.stats.since = Now();
  connections_.emplace(kLocalConnection, std::move(local));
}

void NetSystem::StartServer(std::unique_ptr<NetTransport> transport) {
  Stop();
  transport_ = std::move(transport);
  server_ = true;
  // Makes the first NetworkSend due for an update at once.
  nextSyncTime_ = Now();
}

void NetSystem::StartClient(std::unique_ptr<NetTransport> transport) {
  Stop();
  transport_ = std::move(transport);
  client_ = true;
  // A client keeps a single connection record, under id 0. It exists before the transport
  // connects; its peer is filled in by the Connected event.
  serverConnection_ = 0;
  Connection c;
  c.id = 0;
  c.address = "host";
  c.stats.since = Now();
  connections_.emplace(0, std::move(c));
}

void NetSystem::Stop() {
  // Order matters: disconnects are requested, then flushed onto the wire, and only then is the
  // transport destroyed. Registered templates and transforms are not cleared, so they outlast a
  // change of role.
  if (transport_) {
    for (auto& [id, c] : connections_)
      if (!c.local) transport_->Disconnect(c.peer);
    transport_->Flush();
  }
  transport_.reset();
  discovery_.reset();
  server_ = client_ = dedicated_ = false;
  sceneStarted_ = connected_ = welcomed_ = refused_ = readySent_ = hostLost_ = haveTimeOffset_ = false;
  hostLostReason_.clear();
  hostScene_.clear();
  refusal_.clear();
  connections_.clear();
  pastConnections_.clear();
  identities_.clear();
  pendingSpawns_.clear();
  announced_.clear();
  removedSceneIds_.clear();
  serverConnection_ = kNoConnection;
  nextConnection_ = 1;
  nextNetId_ = 1;
}

bool NetSystem::AnswerDiscovery(int gamePort) {
  discovery_ = std::make_unique<LanAnswerer>();
  discoveryPort_ = gamePort;
  // On failure the answerer is dropped again, so NetworkReceive does not poll one that never
  // opened.
  if (discovery_->Open()) return true;
  discovery_.reset();
  return false;
}

void NetSystem::SetPlayerTemplate(const engine::TemplateRef& placeholder) {
  playerTemplate_ = placeholder;
  RegisterSpawnable(placeholder);
}

void NetSystem::RegisterSpawnable(const engine::TemplateRef& spawnable) {
  if (!spawnable) return;
  auto* identity = spawnable.target->root->GetComponent<NetworkIdentity>();
  if (!identity) {
    engine::Log::Error("Template " + spawnable.name() + " cannot be spawned on the network: it has no NetworkIdentity.");
    return;
  }
  // The name is both the map key and the assetId stored in the template's root. Registering a
  // second template under the same name replaces the first.
  identity->assetId = spawnable.name();
  spawnables_[spawnable.name()] = spawnable;
}

// ---- the frame ----

void NetSystem::NetworkReceive() {
  if (!server_ && !client_) return;
  if (transport_) {
    // transport_ is tested again on every pass, so the loop ends if handling an event has reset
    // it.
    TransportEvent e;
    while (transport_ && transport_->Poll(e)) HandleTransportEvent(e);
  }
  if (discovery_) {
    // A dedicated host's own connection is not a player. With three remote connections the map
    // holds 4, so players is 3 and a maxPlayers of 8 leaves 5 slots; the clamp keeps the free
    // count from going negative.
    const int players = static_cast<int>(connections_.size()) - (dedicated_ ? 1 : 0);
    discovery_->Poll({discoveryPort_, players, std::max(0, maxPlayers - players)});
  }
  const std::string scene = engine::Engine::TryGet() ? engine::Engine::Get().activeSceneName() : "";
  // Waits until the engine has an active scene. OnSceneUnloaded clears sceneStarted_, so this runs
  // again for the next scene.
  if (server_ && !sceneStarted_ && !scene.empty()) StartServerScene();
  // Ready goes out once per loaded scene, and only when the scene here is the one the host plays.
  // Announcing it earlier would invite messages about objects this client has not loaded.
  if (!server_ && client_ && welcomed_ && !readySent_ && !scene.empty() && scene == hostScene_ && !hostLost_) {
    readySent_ = true;
    sceneStarted_ = true;
    // Only queued here; it leaves with this connection's outbox in NetworkSend.
    if (Connection* c = FindConnection(serverConnection_)) Enqueue(*c, BeginMessage(MsgType::Ready), static_cast<std::uint16_t>(MsgType::Ready));
  }
  if (transport_)
    for (auto& [id, c] : connections_)
      if (!c.local) c.stats.roundTripMs = transport_->RoundTripMs(c.peer);

  // Read once so that all transforms are placed at the same instant.
  const double renderTime = serverTime();
  for (auto& t : transforms_)
    if (t) t->Follow(renderTime);
}

void NetSystem::NetworkSend() {
  if (!server_ && !client_) return;
  const double now = Now();
  if (server_) {
    // Spawns are queued before updates, so a client hears of an object before its first update.
    FlushPendingSpawns();
    if (now >= nextSyncTime_) {
      SendUpdates();
      // Normally advances by a fixed step to hold the average rate: due at 1.00 and sent at 1.02,
      // the next is due at 1.05 for an interval of 0.05. After a stall until 3.00 the second term
      // wins and gives 2.95, so missed sends are dropped rather than replayed in a long burst.
      nextSyncTime_ = std::max(nextSyncTime_ + syncInterval, now - syncInterval);
    }
  }
  // Dead references must go first, since the next loop calls through each one unchecked.
  std::erase_if(transforms_, [](const engine::Ref<NetworkTransform>& t) { return !t; });
  // Runs before the queues are sent, so whatever it queues still leaves in this frame.
  for (auto& t : transforms_) t->MaybeSend(serverTime());
  if (!transport_) return;
  for (auto& [id, c] : connections_) {
    if (c.local) continue;
    // A frame's messages for a connection travel together, one send per channel. Poses go
    // unreliably and are not resent when lost.
    if (!c.outbox.empty()) transport_->Send(c.peer, kReliableChannel, c.outbox, true);
    if (!c.poses.empty()) transport_->Send(c.peer, kPoseChannel, c.poses, false);
    c.outbox.clear();
    c.poses.clear();
  }
  transport_->Flush();
}

void NetSystem::OnObjectDestroyed(engine::GameObject& object) {
  auto* identity = object.GetComponent<NetworkIdentity>();
  // A netId of 0 means the object never went live, so no one needs to be told.
  if (!identity || !identity->netId_) return;
  const std::uint32_t netId = identity->netId_;
  if (server_) {
    // An object still pending was never announced, so spawning and destroying it within a frame
    // sends nothing. Otherwise the ready clients get an Unspawn.
    if (std::erase(pendingSpawns_, netId) == 0) {
      NetWriter w = BeginMessage(MsgType::Unspawn);
      w.WritePackedUInt32(netId);
      EnqueueToReady(w, static_cast<std::uint16_t>(MsgType::Unspawn));
    }
    if (identity->sceneId) removedSceneIds_.push_back(identity->sceneId);
    announced_.erase(netId);
  }
  Forget(*identity);
}

// Connections survive a scene change; only what belongs to the scene's objects is dropped.
// nextNetId_ keeps counting, so objects in the next scene get ids not used in the last one.
void NetSystem::OnSceneUnloaded() {
  identities_.clear();
  pendingSpawns_.clear();
  announced_.clear();
  removedSceneIds_.clear();
  transforms_.clear();
  sceneStarted_ = false;
  readySent_ = false;
}

// ---- shared ----

void NetSystem::HandleTransportEvent(TransportEvent& e) {
  // Tested before the client role, so a host handles its transport's events as a server.
  if (server_) {
    switch (e.kind) {
      case TransportEvent::Kind::Connected: {
        Connection c;
        // The new connection is neither welcomed nor ready, so EnqueueToReady passes it over for
        // now.
        c.id = nextConnection_++;
        c.peer = e.peer;
        c.address = transport_->Address(e.peer);
        c.stats.since = Now();
        engine::Log::Info("Connection " + std::to_string(c.id) + " from " + c.address + ".");
        connections_.emplace(c.id, std::move(c));
        break;
      }
      case TransportEvent::Kind::Disconnected:
        if (Connection* c = ConnectionOfPeer(e.peer)) RemoveConnection(c->id, "disconnected");
        break;
      case TransportEvent::Kind::Received:
        if (Connection* c = ConnectionOfPeer(e.peer)) HandleDatagram(c->id, e.channel, e.data.data(), e.data.size());
        break;
    }
    return;
  }
  Connection* c = FindConnection(serverConnection_);
  if (!c) return;
  switch (e.kind) {
    case TransportEvent::Kind::Connected: {
      connected_ = true;
      c->peer = e.peer;
      c->address = transport_->Address(e.peer);
      // Hello carries the protocol version, then the number of registered class names, then the
      // names.
      NetWriter w = BeginMessage(MsgType::Hello);
      w.WritePackedUInt32(kProtocolVersion);
      const auto& names = NetRegistry::Get().classNames();
      w.WritePackedUInt32(static_cast<std::uint32_t>(names.size()));
      for (const auto& n : names) w.WriteString(n);
      Enqueue(*c, w, static_cast<std::uint16_t>(MsgType::Hello));
      // Sent and flushed at once, so the handshake does not wait for a NetworkSend. Clearing the
      // outbox keeps Hello from going out twice.
      transport_->Send(c->peer, kReliableChannel, c->outbox, true);
      c->outbox.clear();
      transport_->Flush();
      break;
    }
    case TransportEvent::Kind::Disconnected:
      // The most specific reason is tested first. A refused client has also connected, so testing
      // connected_ earlier would hide the refusal.
      LoseHost(refused_    ? "The host refused this client: " + refusal_
               : welcomed_ ? "The host has left the game."
               : connected_ ? "The host closed the connection."
                            : "No answer from the host.");
      break;
    case TransportEvent::Kind::Received:
      HandleDatagram(serverConnection_, e.channel, e.data.data(), e.data.size());
      break;
  }
}

void NetSystem::HandleDatagram(int connection, std::uint8_t channel, const std::uint8_t* data, std::size_t size) {
  Connection* c = FindConnection(connection);
  if (!c) return;
  const std::string error = SplitMessages(data, size, [&](MessageView& m) {
    // A message may end the connection (refusal, too many malformed messages).
    Connection* live = FindConnection(connection);
    if (!live || live->closing) return;
    // Counted before handling, because the handler may remove the connection and leave this
    // pointer dangling.
    live->stats.CountReceived(m.type, m.body.remaining() + 4);
    if (server_) ServerHandle(*live, m);
    else ClientHandle(m);
  });
  if (error.empty()) return;
  if (server_) {
    // Looked up again, since a message handled before the error may have ended the connection.
    if (Connection* live = FindConnection(connection); live && !live->closing) Malformed(*live, error);
  } else {
    ClientMalformed(error);
  }
}

void NetSystem::Enqueue(Connection& c, const NetWriter& message, std::uint16_t type) {
  // Finishing alters the message, so it is done on a copy; EnqueueToReady passes the same message
  // for several connections.
  NetWriter copy = message;
  if (!FinishMessage(copy)) {
    engine::Log::Error(std::string("A ") + MsgTypeName(type) + " message is too long to send (" +
                       std::to_string(copy.size()) + " bytes).");
    return;
  }
  // The host's local client shares the server's objects and needs no bytes. The check follows the
  // length test, so an oversized message is logged even when its target is local.
  if (c.local) return;
  c.stats.CountSent(type, copy.size());
  c.outbox.insert(c.outbox.end(), copy.bytes().begin(), copy.bytes().end());
}

void NetSystem::EnqueueToReady(const NetWriter& message, std::uint16_t type, int except) {
  for (auto& [id, c] : connections_)
    if (c.ready && !c.local && !c.closing && id != except) Enqueue(c, message, type);
}

// Writes a packed mask of components, then a length and bytes for each set bit, lowest first. If
// components 0 and 2 write 3 and 5 bytes, the output is mask 5, length 3, three bytes, length 5,
// five bytes. The caller must initialise changed, as it is only ever raised to true here.
void NetSystem::WriteState(NetworkIdentity& identity, NetWriter& w, bool initialState, bool& changed) {
  std::uint32_t mask = 0;
  // Collected apart because the mask goes first but is known only after all components have been
  // asked.
  NetWriter parts;
  const auto& behaviours = identity.behaviours();
  // The mask has 32 bits, so components from index 32 on are not sent.
  for (std::size_t i = 0; i < behaviours.size() && i < 32; ++i) {
    NetworkBehaviour* b = behaviours[i].get();
    if (!b || (!initialState && b->syncVarDirtyBits() == 0)) continue;
    NetWriter part;
    const bool partChanged = b->OnSerialize(part, initialState);
    // An empty part leaves its bit clear, so the reader expects no length for it.
    if (part.size() == 0) continue;
    changed = changed || partChanged;
    mask |= 1u << i;
    parts.WritePackedUInt32(static_cast<std::uint32_t>(part.size()));
    parts.WriteBytes(part.bytes());
  }
  w.WritePackedUInt32(mask);
  w.WriteBytes(parts.bytes());
}

// Reads what WriteState wrote. Bits are matched to components by index, so both sides need the
// same component order. On failure error is set, but components read before it keep their new
// state.
bool NetSystem::ApplyState(NetworkIdentity& identity, NetReader& r, bool initialState, std::string& error) {
  std::uint32_t mask;
  if (!r.ReadPackedUInt32(mask)) return error = r.error(), false;
  const auto& behaviours = identity.behaviours();
  for (std::uint32_t i = 0; i < 32; ++i) {
    if (!(mask & (1u << i))) continue;
    std::uint32_t length;
    NetReader part;
    // Each component gets a reader limited to its own bytes, so one that reads too far cannot
    // consume its neighbour's.
    if (!r.ReadPackedUInt32(length) || !r.ReadSub(length, part)) return error = "state: " + r.error(), false;
    if (i >= behaviours.size()) {
      error = "state for component " + std::to_string(i) + " of an object with " + std::to_string(behaviours.size());
      return false;
    }
    NetworkBehaviour* b = behaviours[i].get();
    if (!b) continue;  // removed here since it went live (a placeholder's component)
    b->OnDeserialize(part, initialState);
    // A component must use exactly its bytes; a remainder means the two sides disagree on its
    // layout.
    if (!part.ok() || !part.atEnd()) {
      error = std::string(b->typeName()) + " state: " + (part.ok() ? "bytes left over" : part.error());
      return false;
    }
  }
  if (!r.atEnd()) return error = "bytes left over after the state", false;
  return true;
}

void NetSystem::SetOwnerFlags(NetworkIdentity& identity, int owner, int playerControllerId) {
  identity.owner_ = owner;
  identity.playerControllerId_ = playerControllerId;
  // The server holds authority over unowned objects, and a host also over those of its local
  // client. An object owned by a remote connection gives false.
  identity.hasAuthority_ = owner == kNoConnection || (client_ && owner == kLocalConnection);
}

void NetSystem::GoLiveOnServer(NetworkIdentity& identity, int owner) {
  // Id, flags and map entry are set before any callback, so OnStartServer can already use them.
  // Each call hands out a new id, so an object should pass through here once.
  identity.netId_ = nextNetId_++;
  identity.isServer_ = true;
  identity.isClient_ = client_;
  SetOwnerFlags(identity, owner, 0);
  identities_[identity.netId_] = &identity;
  for (auto& b : identity.behaviours())
    if (b) b->OnStartServer();
  // On a host, every component has had OnStartServer before the first OnStartClient.
  if (client_)
    for (auto& b : identity.behaviours())
      if (b) b->OnStartClient();
}

// Also clears the player of a connection that used this object, so playerObject returns null
// afterwards.
void NetSystem::Forget(NetworkIdentity& identity) {
  identities_.erase(identity.netId_);
  for (auto& [id, c] : connections_)
    if (c.player.get() == &identity.gameObject()) c.player = nullptr;
}

NetworkIdentity* NetSystem::FindIdentity(std::uint32_t netId) const {
  auto it = identities_.find(netId);
  return it == identities_.end() ? nullptr : it->second.get();
}

// The pointer stays valid while other connections are added, but not once this one is erased. Code
// that runs handlers therefore keeps the id and looks it up again.
NetSystem::Connection* NetSystem::FindConnection(int id) {
  auto it = connections_.find(id);
  return it == connections_.end() ? nullptr : &it->second;
}
const NetSystem::Connection* NetSystem::FindConnection(int id) const {
  auto it = connections_.find(id);
  return it == connections_.end() ? nullptr : &it->second;
}
NetSystem::Connection* NetSystem::ConnectionOfPeer(PeerId peer) {
  // The local record is skipped because its default peer of 0 could match a real peer's id.
  for (auto& [id, c] : connections_)
    if (!c.local && c.peer == peer) return &c;
  return nullptr;
}

std::vector<int> NetSystem::connections() const {
  std::vector<int> ids;
  for (const auto& [id, c] : connections_) ids.push_back(id);
  return ids;
}

std::string NetSystem::connectionAddress(int connection) const {
  const Connection* c = FindConnection(connection);
  return c ? c->address : "";
}

std::size_t NetSystem::readyRemoteCount() const {
  std::size_t n = 0;
  for (const auto& [id, c] : connections_) n += c.ready && !c.local;
  return n;
}

engine::GameObject* NetSystem::playerObject(int connection) const {
  const Connection* c = FindConnection(connection);
  return c ? c->player.get() : nullptr;
}

const NetStats* NetSystem::stats(int connection) const {
  const Connection* c = FindConnection(connection);
  return c ? &c->stats : nullptr;
}

WireTotals NetSystem::wireTotals() const { return transport_ ? transport_->wireTotals() : WireTotals{}; }

// Connections that have left come first, then the current ones, with rates averaged over the time
// since each was opened.
std::string NetSystem::Summary() const {
  std::string text;
  for (const auto& line : pastConnections_) text += (text.empty() ? "" : "\n") + line;
  const double now = Now();
  for (const auto& [id, c] : connections_) {
    if (c.local) continue;
    if (!text.empty()) text += "\n";
    text += (server_ ? "connection " + std::to_string(id) : std::string("host")) + " " + c.address + ": " +
            c.stats.Summary(now - c.stats.since);
  }
  return text;
}

// ---- used by behaviours ----

void NetSystem::SendCommand(NetworkBehaviour& sender, NetWriter& message) {
  // Before the Welcome, or with no server connection, the command is dropped silently.
  if (Connection* c = FindConnection(serverConnection_); c && welcomed_)
    Enqueue(*c, message, static_cast<std::uint16_t>(MsgType::Command));
}

void NetSystem::SendRpc(NetworkBehaviour& sender, NetWriter& message) {
  const std::uint32_t netId = sender.netId();
  if (!netId) return;  // not live on the network: only the host's local client hears it
  // Queues a pending spawn ahead of the call. Both share the reliable, ordered channel, so clients
  // know the object when the call arrives.
  FlushPendingSpawn(netId);
  EnqueueToReady(message, static_cast<std::uint16_t>(MsgType::Rpc));
}

// There is no matching removal; NetworkSend prunes entries whose transform is gone.
void NetSystem::RegisterTransform(NetworkTransform* t) { transforms_.push_back(t); }

}  // namespace net
