// Event<Args...>: a static, process-wide event. Adding and removing handlers are
// compare-and-swap loops on an immutable handler list, and a raise works on a
// snapshot, so a handler may add or remove handlers while it is being called.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct EventToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : handlers_(std::make_shared<const List>()) {}

  EventToken Add(Handler handler) {
    EventToken token{nextId_.fetch_add(1) + 1};
    auto current = handlers_.load();
    for (;;) {
      auto next = std::make_shared<List>(*current);
      next->push_back({token.id, handler});
      std::shared_ptr<const List> desired = std::move(next);
      if (handlers_.compare_exchange_weak(current, desired)) return token;
    }
  }

  void Remove(EventToken token) {
    auto current = handlers_.load();
    for (;;) {
      auto next = std::make_shared<List>();
      for (const auto& e : *current)
        if (e.id != token.id) next->push_back(e);
      if (next->size() == current->size()) return;
      std::shared_ptr<const List> desired = std::move(next);
      if (handlers_.compare_exchange_weak(current, desired)) return;
    }
  }

  void Raise(Args... args) const {
    auto snapshot = handlers_.load();
    for (const auto& e : *snapshot) e.handler(args...);
  }

  std::size_t handlerCount() const { return handlers_.load()->size(); }

  void Clear() { handlers_.store(std::make_shared<const List>()); }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
  };
  using List = std::vector<Entry>;
  std::atomic<std::shared_ptr<const List>> handlers_;
  std::atomic<std::uint64_t> nextId_{0};
};

}  // namespace engine
