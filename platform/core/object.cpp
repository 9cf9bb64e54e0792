/*
 * Gives each object a slot when it is constructed and frees the slot when it is destroyed. Freed
 * slots are reused, last freed first, before the table grows.
 */
#include "platform/core/object.h"

namespace engine {
namespace {

// What each slot holds (null when free), beside Object's generations.
struct SlotTable {
  std::vector<Object*> objects;
  std::vector<std::uint32_t> free;
};

constinit SlotTable g_table;

}  // namespace

Object::Object() {
  SlotTable& t = g_table;
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    // Slot 0 gets a placeholder, so the first object takes slot 1.
    if (t.objects.empty()) {  // slot 0
      t.objects.push_back(nullptr);
      generations_.push_back(1);
    }
    slot_ = static_cast<std::uint32_t>(t.objects.size());
    t.objects.push_back(nullptr);
    generations_.push_back(1);
  }
  t.objects[slot_] = this;
  generation_ = generations_[slot_];
}

Object::~Object() {
  SlotTable& t = g_table;
  t.objects[slot_] = nullptr;
  // After this a handle to slot 5, generation 1 no longer matches, even once slot 5 holds a new
  // object.
  generations_[slot_]++;
  t.free.push_back(slot_);
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
  const SlotTable& t = g_table;
  if (slot == 0 || slot >= t.objects.size()) return nullptr;
  return generations_[slot] == generation ? t.objects[slot] : nullptr;
}

}  // namespace engine
