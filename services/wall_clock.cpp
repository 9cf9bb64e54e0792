/*
 * Returns the seconds from a replaceable clock function, held in one function-local static that is
 * created on first use, or from the system clock.
 */
#include "services/wall_clock.h"

#include <chrono>

namespace Veltro {

namespace {
std::function<std::int64_t()>& Override() {
  static std::function<std::int64_t()> clock;
  return clock;
}
}  // namespace

std::int64_t WallClock::Now() {
  if (Override()) return Override()();
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::Set(std::function<std::int64_t()> clock) { Override() = std::move(clock); }

}  // namespace Veltro
