/*
 * Keeps one process-wide table of callable methods and one set of class names. Register fills the
 * call table, and the message handlers look identifiers up with Find and run the entry's invoker;
 * RegisterClass fills the names that the Hello handshake compares. The four text functions only
 * build error texts.
 */
#include "platform/net/net_registry.h"

#include "platform/core/log.h"

namespace net {

NetRegistry& NetRegistry::Get() {
  static NetRegistry registry;
  return registry;
}

bool NetRegistry::Register(std::string_view className, std::uint32_t id, std::string_view methodName, CallKind kind,
                           Invoker invoke) {
  // Identifiers are looked up without the class, so two classes cannot share one. On a repeat the
  // first invoker stays and the new one is dropped.
  if (auto it = calls_.find(id); it != calls_.end()) {
    if (it->second.className == className && it->second.methodName == methodName && it->second.kind == kind) return true;
    engine::Log::Error("Network identifier " + std::to_string(id) + " of " + std::string(className) + "." +
                       std::string(methodName) + " is already taken by " + it->second.className + "." +
                       it->second.methodName + ".");
    return false;
  }
  calls_.emplace(id, CallEntry{std::string(className), std::string(methodName), kind, std::move(invoke)});
  return true;
}

const CallEntry* NetRegistry::Find(std::uint32_t id) const {
  auto it = calls_.find(id);
  // Map nodes do not move, so the pointer holds until Clear().
  return it == calls_.end() ? nullptr : &it->second;
}

void NetRegistry::RegisterClass(std::string_view className, int channel) {
  classes_[std::string(className)] = channel;
  classNames_.insert(std::string(className));
}

void NetRegistry::Clear() {
  calls_.clear();
  classes_.clear();
  classNames_.clear();
}

std::string CommandCalledOnServerText(std::string_view method) {
  return "Command function " + std::string(method) + " called on server.";
}
std::string CommandReceivedOnClientText(std::string_view method) {
  return "Command " + std::string(method) + " called on client.";
}
std::string RpcCalledOnClientText(std::string_view method) {
  return "RPC Function " + std::string(method) + " called on client.";
}
std::string RpcReceivedOnServerText(std::string_view method) {
  return "RPC " + std::string(method) + " called on server.";
}

}  // namespace net
