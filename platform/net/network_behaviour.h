// NetworkBehaviour: the base of every networked component. It answers the
// role questions through the object's NetworkIdentity, keeps the dirty mask
// and hook guard of its synchronised variables, and calls commands and remote
// calls with the rules the game relies on (see docs/net.md).
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/net/net_message.h"
#include "platform/net/net_registry.h"
#include "platform/net/network_identity.h"

namespace net {

class NetSystem;

class NetworkBehaviour : public engine::Component {
 public:
  NetworkIdentity* identity() const;
  std::uint32_t netId() const;
  bool isServer() const;
  bool isClient() const;
  bool isLocalPlayer() const;
  bool hasAuthority() const;
  int connectionToClient() const;

  std::uint32_t syncVarDirtyBits() const { return dirtyBits_; }
  void SetDirtyBit(std::uint32_t bits) { dirtyBits_ |= bits; }
  void ClearAllDirtyBits() { dirtyBits_ = 0; }
  bool syncVarHookGuard() const { return hookGuard_; }
  void SetSyncVarHookGuard(bool guard) { hookGuard_ = guard; }

  // Server side. Initial state: every variable, no mask. Update: the dirty
  // mask, then the dirty variables. Returns whether anything changed.
  virtual bool OnSerialize(NetWriter& writer, bool initialState) { return false; }
  // Client side, the mirror of OnSerialize.
  virtual void OnDeserialize(NetReader& reader, bool initialState) {}

  // The object went live on the server; on a client (the host's local client
  // included), with the server's state already applied; as this machine's player object.
  virtual void OnStartServer() {}
  virtual void OnStartClient() {}
  virtual void OnStartLocalPlayer() {}

 protected:
  // A synchronised variable's setter: stores and marks its bit only on a change.
  template <class V>
  void SetSyncVar(V& field, const V& value, std::uint32_t bit) {
    if (field == value) return;
    field = value;
    SetDirtyBit(bit);
  }
  // The same for a hooked variable: on the host (server with an active local
  // client) the hook runs once, synchronously, guarded against re-entry through
  // its own call of this setter.
  template <class V, class Hook>
  void SetSyncVarWithHook(V& field, const V& value, std::uint32_t bit, Hook&& hook) {
    if (HostIsRunning() && !hookGuard_) {
      hookGuard_ = true;
      hook(value);
      hookGuard_ = false;
    }
    SetSyncVar(field, value, bit);
  }

  // Calls a command: logged and dropped where no client is active; run at
  // once on the server; otherwise sent to the server for the owner's object.
  template <class T, class... P, class... A>
  void CallCommand(std::uint32_t id, std::string_view name, void (T::*body)(P...), A&&... args) {
    if (!ClientIsActive()) {
      engine::Log::Error(CommandCalledOnServerText(name));
      return;
    }
    if (isServer()) {
      (static_cast<T*>(this)->*body)(std::forward<A>(args)...);
      return;
    }
    NetWriter w = BeginCall(MsgType::Command, id);
    (w.Write(static_cast<std::decay_t<P>>(args)), ...);
    SendCommand(w);
  }
  // Calls a remote call: logged and dropped where no server is active;
  // otherwise run at once on the host's local client and sent to every ready client.
  template <class T, class... P, class... A>
  void CallRpc(std::uint32_t id, std::string_view name, void (T::*body)(P...), A&&... args) {
    if (!ServerIsActive()) {
      engine::Log::Error(RpcCalledOnClientText(name));
      return;
    }
    NetWriter w = BeginCall(MsgType::Rpc, id);
    (w.Write(static_cast<std::decay_t<P>>(args)), ...);
    // Sent before the local run, so remote calls the body makes follow it everywhere.
    SendRpc(w);
    if (ClientIsActive()) (static_cast<T*>(this)->*body)(std::forward<A>(args)...);
  }

 private:
  static bool ClientIsActive();
  static bool ServerIsActive();
  static bool HostIsRunning();
  NetWriter BeginCall(MsgType type, std::uint32_t id) const;
  void SendCommand(NetWriter& w);
  void SendRpc(NetWriter& w);

  std::uint32_t dirtyBits_ = 0;
  bool hookGuard_ = false;
};

namespace detail {
template <class T, class... P>
Invoker MakeInvoker(void (T::*body)(P...)) {
  return [body](NetworkBehaviour& target, NetReader& reader) {
    auto* self = dynamic_cast<T*>(&target);
    if (!self) return reader.Fail("wrong class");
    std::tuple<std::decay_t<P>...> args;
    std::apply([&](auto&... a) { (reader.Read(a), ...); }, args);
    if (!reader.ok()) return false;
    if (!reader.atEnd()) return reader.Fail("bytes left over after the arguments");
    std::apply([&](auto&... a) { (self->*body)(a...); }, args);
    return true;
  };
}
}  // namespace detail

// Registers a command or remote call of class T under className and id.
template <class T, class... P>
bool RegisterCommand(std::string_view className, std::uint32_t id, std::string_view name, void (T::*body)(P...)) {
  return NetRegistry::Get().Register(className, id, name, CallKind::Command, detail::MakeInvoker(body));
}
template <class T, class... P>
bool RegisterRpc(std::string_view className, std::uint32_t id, std::string_view name, void (T::*body)(P...)) {
  return NetRegistry::Get().Register(className, id, name, CallKind::Rpc, detail::MakeInvoker(body));
}

}  // namespace net
