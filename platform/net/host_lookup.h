// Host names looked up off the main thread: a slow name server must not hold up the frames
// of the screen that joins a game. The menu's join screen starts one lookup per join and asks
// each frame whether it is done; `veltro versus --join` looks up before its first frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace net {

// Looks a name up: an IPv4 address in network byte order (as ENet keeps it), or none with the
// reason in error. Called on a thread of its own, so it must touch nothing else.
using HostResolver = std::function<std::optional<std::uint32_t>(const std::string& host, std::string& error)>;

// The system's name service; a dotted address comes back at once.
std::optional<std::uint32_t> ResolveWithSystem(const std::string& host, std::string& error);

class HostLookup {
 public:
  // A dotted IPv4 address is done at once, without the resolver.
  explicit HostLookup(std::string host, HostResolver resolver = ResolveWithSystem);
  // A lookup still running is left to end on its own; its answer is dropped.
  ~HostLookup();
  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;

  bool done() const;
  // Once done: the address, or none with error() saying why.
  std::optional<std::uint32_t> address() const;
  std::string error() const;

 private:
  struct Answer;
  std::shared_ptr<Answer> answer_;
};

}  // namespace net
