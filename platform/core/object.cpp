#include "platform/core/object.h"

#include <vector>

namespace engine {
namespace {

// Handle table: a freed slot bumps its generation, so stale handles resolve to null.
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Slot> slots;  // slot 0 is never used: a zero handle is null
  std::vector<std::uint32_t> free;
};

// Constant-initialised, so it is there for objects made during static set-up,
// outlives them at exit, and a look-up needs no first-use check.
constinit SlotTable g_table;

SlotTable& Table() { return g_table; }

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    if (t.slots.empty()) t.slots.push_back(Slot{});  // slot 0
    slot_ = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[slot_].object = this;
  generation_ = t.slots[slot_].generation;
}

Object::~Object() {
  SlotTable& t = Table();
  t.slots[slot_].object = nullptr;
  t.slots[slot_].generation++;
  t.free.push_back(slot_);
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
  SlotTable& t = Table();
  if (slot == 0 || slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
