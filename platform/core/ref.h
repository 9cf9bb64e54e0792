// Ref<T>: a weak handle to an object, transform or component that reads as
// null once the thing is removed, so routines and timers never touch freed memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/object.h"

namespace engine {

// How a referenced type maps to the Object that owns its handle slot.
// Transform is specialised beside GameObject: its handle is its object's. An
// interface that components implement is held through the implementing object.
template <class T>
struct RefTraits {
  static Object* ToObject(T* p) {
    if constexpr (std::is_base_of_v<Object, T>) return p;
    else return dynamic_cast<Object*>(p);
  }
  static T* FromObject(Object* o) {
    if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(o);
    else return dynamic_cast<T*>(o);
  }
};

template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }

  T* get() const {
    if (slot_ == 0) return nullptr;
    // The pointer counts only while the slot still holds the very object it was taken from.
    return Object::Holds(slot_, generation_) ? target_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  Ref& operator=(T* p) {
    Reset(p);
    return *this;
  }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  // True when the handle was set and the target has since been removed.
  bool expired() const { return slot_ != 0 && get() == nullptr; }

 private:
  void Reset(T* p) {
    if (!p) {
      slot_ = generation_ = 0;
      return;
    }
    Object* o = RefTraits<T>::ToObject(p);
    slot_ = o->slot();
    generation_ = o->generation();
    target_ = p;
  }

  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  // Kept beside the handle: an interface or a transform is reached from its object by a
  // cast, and the cross-cast to an interface is too dear for the reads every frame makes.
  T* target_ = nullptr;
};

}  // namespace engine
