// NetSystem: the multiplayer layer's engine system. It plays the server, the
// client, or both (the host: a server with its own local client that shares
// the server's objects), moves messages between frames on the main thread,
// spawns objects on clients, binds player objects to connections, sends dirty
// synchronised variables at a fixed rate and checks what peers send.
// Roles, wire format and rates: docs/net.md.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"
#include "platform/net/lan_discovery.h"
#include "platform/net/net_message.h"
#include "platform/net/pose_codec.h"
#include "platform/net/net_stats.h"
#include "platform/net/net_transport.h"
#include "platform/net/network_identity.h"

namespace engine {
class GameObject;
}

namespace net {

class NetworkBehaviour;
class NetworkTransform;

// A peer that sends more than this many malformed messages within the window is disconnected.
inline constexpr int kMalformedLimit = 10;
inline constexpr double kMalformedWindowSeconds = 10;
// Summaries of connections that have left, kept for the run's summary.
inline constexpr std::size_t kPastConnectionsKept = 64;

class NetSystem : public engine::EngineSystem {
 public:
  NetSystem();
  ~NetSystem() override;

  // The system of the running engine, or null.
  static NetSystem* Current();

  // ---- roles ----
  // A host: server plus local client. A dedicated host's local client claims no player slot.
  void StartHost(std::unique_ptr<NetTransport> transport, bool dedicated = false);
  // A server without any local client.
  void StartServer(std::unique_ptr<NetTransport> transport);
  // A client over a transport that is connecting to the server; Hello goes out on connect.
  void StartClient(std::unique_ptr<NetTransport> transport);
  void Stop();

  bool serverActive() const { return server_; }
  bool clientActive() const { return client_; }
  bool localClientActive() const { return server_ && client_; }
  bool dedicated() const { return dedicated_; }

  // Host: answers LAN discovery queries with this game port (false: the discovery port cannot be opened).
  bool AnswerDiscovery(int gamePort);

  // Client: pumps the transport until the server accepted (true) or refused or
  // could not be reached in time (false, with the reason).
  bool WaitForWelcome(double seconds, std::string& reason);
  // Client: the host accepted; it names the scene it plays. The client becomes ready only
  // once that scene is loaded here (a client that joins from the menu loads it after the Welcome).
  bool welcomed() const { return welcomed_; }
  const std::string& hostScene() const { return hostScene_; }
  // Set once the client's connection to the host is gone (the host left, refused, or timed out), with the log line.
  bool hostLost() const { return hostLost_; }
  const std::string& hostLostReason() const { return hostLostReason_; }
  std::function<void(const std::string& reason)> onHostLost;

  // ---- configuration (the scene's NetworkManager) ----
  void SetPlayerTemplate(const engine::TemplateRef& placeholder);
  // Marks a template spawnable: its NetworkIdentity gets the template's name as assetId.
  void RegisterSpawnable(const engine::TemplateRef& spawnable);
  // Seconds between sends of dirty synchronised variables.
  double syncInterval = 0.05;
  // Players the host takes, its own included (what LAN discovery reports as slots).
  int maxPlayers = 8;

  // ---- server ----
  // Makes a live object networked and sends it to every ready client, owned by a connection or by no one.
  bool Spawn(engine::GameObject* object, int ownerConnection = kNoConnection);
  // Makes object the connection's player object, under the placeholder's player controller id.
  bool ReplacePlayerForConnection(int connection, engine::GameObject* object, int playerControllerId = 0);
  engine::GameObject* playerObject(int connection) const;
  std::vector<int> connections() const;  // ready or not, the local one included
  // The peer's address ("local" for the host's own connection), "" for no such connection.
  std::string connectionAddress(int connection) const;
  std::size_t readyRemoteCount() const;

  // ---- both sides ----
  NetworkIdentity* FindIdentity(std::uint32_t netId) const;
  // Server time in seconds as this machine sees it (the host's own clock on the server).
  double serverTime() const;
  // Traffic and round trip: on the server per connection, on a client of its server connection.
  const NetStats* stats(int connection) const;
  const NetStats* serverStats() const { return stats(serverConnection_); }
  WireTotals wireTotals() const;
  // One line per connection for the run summary.
  std::string Summary() const;

  // ---- used by NetworkBehaviour and NetworkTransform ----
  void SendCommand(NetworkBehaviour& sender, NetWriter& message);
  void SendRpc(NetworkBehaviour& sender, NetWriter& message);
  void RegisterTransform(NetworkTransform* t);
  void SendPose(NetworkTransform& source, const std::vector<std::uint8_t>& snapshot);

  // ---- the frame (docs/engine.md, steps 1 and 10) ----
  void NetworkReceive() override;
  void NetworkSend() override;
  void OnObjectDestroyed(engine::GameObject& object) override;
  void OnSceneUnloaded() override;

  // Feeds one datagram as if it came from a connection (the fuzz target and tests).
  void HandleDatagram(int connection, std::uint8_t channel, const std::uint8_t* data, std::size_t size);

 private:
  struct Connection {
    int id = 0;
    PeerId peer = 0;
    bool local = false;
    bool welcomed = false;  // handshake passed
    bool ready = false;
    bool closing = false;
    std::string address;
    std::vector<std::uint8_t> outbox;  // reliable messages of this frame
    std::vector<std::uint8_t> poses;
    std::deque<double> malformed;      // times of recent malformed messages
    NetStats stats;
    engine::Ref<engine::GameObject> player;
    int playerControllerId = 0;
  };

  // server
  void ServerHandle(Connection& c, MessageView& m);
  void HandleHello(Connection& c, NetReader& r);
  void HandleReady(Connection& c);
  void HandleCommand(Connection& c, NetReader& r);
  void HandlePoseFrom(Connection& c, NetReader& r);
  void StartServerScene();
  void SendWorld(Connection& c);
  void AddPlaceholderPlayer(Connection& c);
  void RemoveConnection(int id, const std::string& why);
  void Refuse(Connection& c, const std::string& reason);
  void Malformed(Connection& c, const std::string& what);
  void FlushPendingSpawn(std::uint32_t netId);
  void FlushPendingSpawns();
  void SendUpdates();
  void SendPoses();
  NetWriter SpawnMessage(NetworkIdentity& identity, const Connection& to) const;
  void Enqueue(Connection& c, const NetWriter& message, std::uint16_t type);
  void EnqueueToReady(const NetWriter& message, std::uint16_t type, int except = kNoConnection);

  // client
  void ClientHandle(MessageView& m);
  void ClientHandleWelcome(NetReader& r);
  void ClientHandleSpawn(NetReader& r);
  void ClientHandleSceneObject(NetReader& r);
  void ClientHandleSceneRemoved(NetReader& r);
  void ClientHandleUnspawn(NetReader& r);
  void ClientHandleOwner(NetReader& r);
  void ClientHandleUpdate(NetReader& r);
  void ClientHandleRpc(NetReader& r);
  void ClientHandlePose(NetReader& r);
  void ClientMalformed(const std::string& what);
  void LoseHost(const std::string& reason);
  NetworkIdentity* FindSceneIdentity(int sceneId) const;

  // shared
  void HandleTransportEvent(TransportEvent& e);
  bool ApplyState(NetworkIdentity& identity, NetReader& r, bool initialState, std::string& error);
  void WriteState(NetworkIdentity& identity, NetWriter& w, bool initialState, bool& changed);
  void GoLiveOnServer(NetworkIdentity& identity, int owner);
  void SetOwnerFlags(NetworkIdentity& identity, int owner, int playerControllerId);
  void Forget(NetworkIdentity& identity);
  Connection* FindConnection(int id);
  const Connection* FindConnection(int id) const;
  Connection* ConnectionOfPeer(PeerId peer);
  double Now() const;

  std::unique_ptr<NetTransport> transport_;
  bool server_ = false;
  bool client_ = false;
  bool dedicated_ = false;
  bool sceneStarted_ = false;

  std::map<int, Connection> connections_;
  std::vector<std::string> pastConnections_;  // summaries of connections that have left
  int nextConnection_ = 1;
  std::uint32_t nextNetId_ = 1;
  std::map<std::uint32_t, engine::Ref<NetworkIdentity>> identities_;
  std::vector<std::uint32_t> pendingSpawns_;  // spawned this frame, not yet announced
  std::set<std::uint32_t> announced_;         // spawned objects clients have been told about
  std::vector<int> removedSceneIds_;          // scene objects the server destroyed
  double nextSyncTime_ = 0;

  std::unique_ptr<LanAnswerer> discovery_;
  int discoveryPort_ = 0;

  engine::TemplateRef playerTemplate_;
  std::map<std::string, engine::TemplateRef> spawnables_;
  std::vector<engine::Ref<NetworkTransform>> transforms_;

  // client
  int serverConnection_ = kNoConnection;  // the client's connection record (id 0 on a pure client)
  bool connected_ = false;  // the transport reached the host
  bool welcomed_ = false;
  std::string hostScene_;
  bool refused_ = false;
  std::string refusal_;
  bool readySent_ = false;
  bool hostLost_ = false;
  std::string hostLostReason_;
  double serverTimeOffset_ = 0;
  bool haveTimeOffset_ = false;

  friend class NetworkIdentity;
  struct PendingSpawn {
    std::uint32_t netId = 0;
    bool localPlayer = false;
    bool authority = false;
    int playerControllerId = 0;
  };
  PendingSpawn spawning_;  // read by NetworkIdentity::Awake of an object the client is creating
  bool isSpawning_ = false;
};

}  // namespace net
