// Prefetch: asks for the cache lines of an object some loop iterations before
// it is read, for loops that walk pointers to objects spread over the heap.
#pragma once

#include <cstddef>

namespace engine {

inline constexpr std::size_t kCacheLine = 64;

// The lines of [p, p + Bytes): one instruction per line, a hint only, so a
// stale or null pointer is harmless.
template <std::size_t Bytes = 1>
inline void Prefetch(const void* p) {
  const char* c = static_cast<const char*>(p);
  for (std::size_t at = 0; at < Bytes; at += kCacheLine) __builtin_prefetch(c + at);
  // The line a misaligned object ends in, when the loop stopped short of it.
  if constexpr ((Bytes - 1) % kCacheLine != 0) __builtin_prefetch(c + Bytes - 1);
}

}  // namespace engine
