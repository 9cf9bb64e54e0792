// Static events: handlers added and removed during a raise, and from many threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/event.h"

namespace {

// During the first raise one handler removes itself and adds another. The second handler must
// still run in that raise, and the newly added one must wait for the next.
TEST(EventTest, RaiseUsesASnapshotSoHandlersMayUnsubscribeOrSubscribeDuringIt) {
  engine::Event<int> event;
  std::vector<std::string> calls;
  engine::EventToken self;
  // The token is declared before the handler and captured by reference, because its value exists
  // only once Add has returned.
  self = event.Add([&](int v) {
    calls.push_back("once " + std::to_string(v));
    event.Remove(self);
    event.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });
  });
  event.Add([&](int v) { calls.push_back("always " + std::to_string(v)); });
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"once 1", "always 1", "always 2", "late 2"}));
  EXPECT_EQ(event.handlerCount(), 2u);
}

TEST(EventTest, ConcurrentAddAndRemoveLoseNothing) {
  engine::Event<> event;
  // Four threads add 500 handlers each, 2000 in all, and each removes those at even indexes, 250
  // per thread, so 1000 must remain.
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      std::vector<engine::EventToken> mine;
      for (int i = 0; i < kEach; ++i) mine.push_back(event.Add([] {}));
      for (int i = 0; i < kEach; i += 2) event.Remove(mine[i]);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(event.handlerCount(), std::size_t(kThreads * kEach / 2));
}

}  // namespace
