// The engine's bookkeeping for one started routine (private to platform/core).
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

#include "platform/core/routine.h"

namespace engine {

struct RoutineRecord {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle top;
  std::coroutine_handle<> resume;  // the innermost routine that is waiting
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::int64_t setFrame = 0;
  std::int64_t setStep = 0;
  std::function<bool()> condition;
  bool running = false;
  bool killRequested = false;
  bool dead = false;
};

}  // namespace engine
