// The wall clock the daily reward reads, in whole seconds since
// 1970-01-01 00:00 UTC. Tests set their own clock to step through a day.
#pragma once

#include <cstdint>
#include <functional>

namespace Veltro {

class WallClock {
 public:
  static std::int64_t Now();
  // An empty function goes back to the system clock.
  static void Set(std::function<std::int64_t()> clock);
};

}  // namespace Veltro
