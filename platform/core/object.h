// Base of everything that lives in a scene (objects and components): a slot in
// the handle table, so that a Ref taken earlier can tell the thing is gone.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return generation_; }
  // Unique for the life of the process; stable across a run, so usable as a deterministic id.
  std::uint64_t instanceId() const { return (std::uint64_t(generation_) << 32) | slot_; }

  // Marked for removal at the end of the frame (still reachable until then).
  bool destroyPending() const { return destroyPending_; }

  // Resolves a slot and generation to the live object, or null when it was removed.
  static Object* Resolve(std::uint32_t slot, std::uint32_t generation);
  // Whether a slot taken from a live object still holds it: the Ref read every
  // frame makes, so it is inline. The table never shrinks, so a slot once handed
  // out stays in range.
  static bool Holds(std::uint32_t slot, std::uint32_t generation) { return generations_[slot] == generation; }

 private:
  friend class Engine;
  std::uint32_t slot_;
  std::uint32_t generation_;
  bool destroyPending_ = false;
  // Each slot's present generation (a freed slot bumps it, so stale handles fail);
  // slot 0 is never used, a zero handle is null. Constant-initialised, so it is
  // there for objects made during static set-up and outlives them at exit.
  static constinit inline std::vector<std::uint32_t> generations_;
};

}  // namespace engine
