// Timed routines: C++20 coroutines owned by a component. They start at once,
// run to their first wait, and are resumed by the engine at the frame step the
// wait names. They end with their component or when its object is deactivated.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;
struct RoutineRecord;

enum class WaitKind { None, Seconds, Realtime, NextFrame, PhysicsStep, Until };

class Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto c = h.promise().continuation) return c;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  // Awaiting a routine from another routine runs it to completion as part of the caller.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    h_.promise().record = parent.promise().record;
    h_.promise().continuation = parent;
    return h_;
  }
  void await_resume();

  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

// Identifies a started routine so that it can be stopped; null when it has ended.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
void SetWait(RoutineRecord* record, std::coroutine_handle<> resume, WaitKind kind, double seconds,
             std::function<bool()> until = {});
}

// Waits this many seconds of game time (scaled: never ends while the time scale is 0).
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetWait(h.promise().record, h, WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};

// Waits this many seconds of real (unscaled) time.
struct WaitForSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetWait(h.promise().record, h, WaitKind::Realtime, seconds); }
  void await_resume() const noexcept {}
};

// Resumes in the next frame, after the per-frame calls.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetWait(h.promise().record, h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

// Resumes after the next physics step's simulation and collision callbacks.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetWait(h.promise().record, h, WaitKind::PhysicsStep, 0); }
  void await_resume() const noexcept {}
};

// Checked once per frame, with the next-frame routines.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) {
    detail::SetWait(h.promise().record, h, WaitKind::Until, 0, condition);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
