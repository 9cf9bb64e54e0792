// Host names are looked up on a thread of their own; a dotted address needs no lookup.
#include "platform/net/host_lookup.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Polls in 1 ms sleeps and gives up after 2000 rounds, so a lookup that never finishes fails the
// test instead of hanging it.
void AwaitDone(const net::HostLookup& lookup) {
  for (int i = 0; i < 2000 && !lookup.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(HostLookup, ADottedAddressIsAnsweredAtOnceAndANameBesideTheCaller) {
  // Atomic because a resolver may run on the lookup's own thread rather than the test's.
  std::atomic<int> asked{0};
  net::HostLookup dotted("10.1.2.3", [&](const std::string&, std::string&) {
    ++asked;
    return std::optional<std::uint32_t>{};
  });
  ASSERT_TRUE(dotted.done());
  EXPECT_EQ(dotted.address(), inet_addr("10.1.2.3"));
  EXPECT_EQ(asked, 0) << "no name server for an address";

  const std::thread::id caller = std::this_thread::get_id();
  // A default id also differs from the caller's, so the address check further down is what proves
  // the resolver ran.
  std::thread::id resolvedOn;
  net::HostLookup named("pc-7.lan", [&](const std::string& host, std::string& error) -> std::optional<std::uint32_t> {
    resolvedOn = std::this_thread::get_id();
    if (host == "pc-7.lan") return inet_addr("192.168.1.7");
    error = "unexpected " + host;
    return std::nullopt;
  });
  AwaitDone(named);
  ASSERT_TRUE(named.done());
  EXPECT_EQ(named.address(), inet_addr("192.168.1.7"));
  EXPECT_NE(resolvedOn, caller);

  // A resolver that fails returns no address, and the text it put in error must come back
  // unchanged from error().
  net::HostLookup unknown("nowhere.lan", [](const std::string& host, std::string& error) -> std::optional<std::uint32_t> {
    error = "unknown host '" + host + "'";
    return std::nullopt;
  });
  AwaitDone(unknown);
  EXPECT_FALSE(unknown.address());
  EXPECT_EQ(unknown.error(), "unknown host 'nowhere.lan'");
}

}  // namespace
