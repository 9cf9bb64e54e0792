// NetRegistry: the commands and remote calls of every networked class, keyed
// by class and identifier, and the set of networked class names that the
// handshake compares. Networked classes register themselves when first used.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace net {

class NetReader;
class NetworkBehaviour;

enum class CallKind { Command, Rpc };

// Reads the arguments and, when they are all well-formed and nothing is left
// over, runs the method. Returns false (and runs nothing) otherwise.
using Invoker = std::function<bool(NetworkBehaviour&, NetReader&)>;

struct CallEntry {
  std::string className;
  std::string methodName;
  CallKind kind;
  Invoker invoke;
};

class NetRegistry {
 public:
  static NetRegistry& Get();

  // Registering the same class, identifier and method again is harmless; an
  // identifier taken by another method is refused with an error log line.
  bool Register(std::string_view className, std::uint32_t id, std::string_view methodName, CallKind kind,
                Invoker invoke);
  const CallEntry* Find(std::uint32_t id) const;

  // The name a networked class checks with its peers, with its channel.
  void RegisterClass(std::string_view className, int channel = 0);
  bool HasClass(std::string_view className) const { return classes_.count(std::string(className)) > 0; }
  const std::set<std::string>& classNames() const { return classNames_; }

  // Tests start from an empty registry.
  void Clear();

 private:
  std::map<std::uint32_t, CallEntry> calls_;
  std::map<std::string, int, std::less<>> classes_;
  std::set<std::string> classNames_;
};

// The four fixed error texts, with the method's name in them.
std::string CommandCalledOnServerText(std::string_view method);   // called where no client is active
std::string CommandReceivedOnClientText(std::string_view method); // received where no server is active
std::string RpcCalledOnClientText(std::string_view method);       // sent where no server is active
std::string RpcReceivedOnServerText(std::string_view method);     // received where no client is active

}  // namespace net
