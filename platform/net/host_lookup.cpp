/*
 * Resolves a host name to an IPv4 address without holding up the caller. The constructor either
 * parses a dotted address on the spot or hands the name to a detached thread, which writes its
 * result into a shared Answer. The accessors read that Answer under its mutex, so a caller polls
 * done() first and reads address() and error() after it.
 */
#include "platform/net/host_lookup.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>

#include <mutex>
#include <thread>

namespace net {

struct HostLookup::Answer {
  mutable std::mutex mutex;
  bool done = false;
  std::optional<std::uint32_t> address;
  std::string error;
};

std::optional<std::uint32_t> ResolveWithSystem(const std::string& host, std::string& error) {
  ENetAddress address{};
  if (enet_address_set_host(&address, host.c_str()) != 0) {
    error = "unknown host '" + host + "'";
    return std::nullopt;
  }
  return address.host;
}

HostLookup::HostLookup(std::string host, HostResolver resolver) : answer_(std::make_shared<Answer>()) {
  // No lock is needed on this path, since no second thread exists yet.
  if (in_addr literal{}; inet_pton(AF_INET, host.c_str(), &literal) == 1) {
    answer_->address = literal.s_addr;
    answer_->done = true;
    return;
  }
  // The thread holds the answer, not this object: a join given up leaves it nothing to wait for.
  std::thread([answer = answer_, host = std::move(host), resolver = std::move(resolver)] {
    std::string error;
    // The resolver runs before the lock is taken, so done() does not wait for a slow lookup.
    const std::optional<std::uint32_t> address = resolver(host, error);
    const std::lock_guard lock(answer->mutex);
    answer->address = address;
    answer->error = address ? "" : error;
    answer->done = true;
  }).detach();
}

HostLookup::~HostLookup() = default;

bool HostLookup::done() const {
  const std::lock_guard lock(answer_->mutex);
  return answer_->done;
}

std::optional<std::uint32_t> HostLookup::address() const {
  const std::lock_guard lock(answer_->mutex);
  return answer_->address;
}

std::string HostLookup::error() const {
  const std::lock_guard lock(answer_->mutex);
  return answer_->error;
}

}  // namespace net
